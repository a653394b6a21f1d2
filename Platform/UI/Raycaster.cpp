/*
 * Finds the graphic under a point by visiting objects from back to front and letting each later
 * hit replace the earlier one. Topmost sorts the root canvases, and Search walks each tree, parent
 * before children, sharing one result pointer.
 */
#include "UI/Raycaster.h"

#include <algorithm>
#include <vector>

#include "Core/GameObject.h"
#include "UI/Canvas.h"
#include "UI/CanvasGroup.h"
#include "UI/Graphic.h"
#include "UI/RectTransform.h"
#include "UI/RectTransformUtility.h"

namespace engine {
namespace {

// One such component hides the whole branch, since Search then does not go on to the children.
bool Hides(const GameObject& object) {
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (group->enabled() && !group->blocksRaycasts) return true;
    }
    for (const Canvas* canvas : object.GetComponents<Canvas>()) {
        if (!canvas->enabled()) return true;
    }
    return false;
}

bool Catches(const GameObject& object, const Vector2& screenPoint) {
    const auto* rect = object.GetComponent<RectTransform>();
    if (!rect) return false;
    for (const Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->isActiveAndEnabled() && graphic->raycastTarget) {
            return RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint);
        }
    }
    return false;
}

}  // namespace

void Raycaster::Search(const Transform& transform, const Vector2& screenPoint, GameObject*& topmost) {
    GameObject& object = transform.gameObject();
    if (!object.activeInHierarchy() || Hides(object)) return;
    if (Catches(object, screenPoint)) topmost = &object;
    // Children are tried even when the parent was missed, so they can catch points outside its
    // rectangle.
    for (const Transform* child : transform.children()) Search(*child, screenPoint, topmost);
}

GameObject* Raycaster::Topmost(const Vector2& screenPoint) {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : GameObject::FindObjectsOfType<Canvas>()) {
        if (canvas->isRootCanvas()) roots.push_back(canvas);
    }
    // Stable, so canvases of equal order stay in the order they were found and the later one wins.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    GameObject* topmost = nullptr;
    for (const Canvas* canvas : roots) Search(canvas->transform(), screenPoint, topmost);
    return topmost;
}

}  // namespace engine
