/*
 * Answers whether a branch of the interface accepts input by walking from an object up to its root
 * and stopping at the first enabled group that refuses.
 */
#include "UI/CanvasGroup.h"

#include "Core/GameObject.h"
#include "Core/Types.h"

namespace engine {
namespace {

template <class F>
bool AllGroups(const Transform& start, F&& test) {
    for (const Transform* t = &start; t; t = t->parent()) {
        for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
            // A disabled group has no say, so its refusal is skipped; a chain without groups
            // yields true.
            if (group->enabled() && !test(*group)) return false;
        }
    }
    return true;
}

}  // namespace

bool CanvasGroup::AllowsInteraction(const Transform& start) {
    return AllGroups(start, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::BlocksRaycasts(const Transform& start) {
    return AllGroups(start, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

ENGINE_REGISTER_TYPE(CanvasGroup, Behaviour);

}  // namespace engine
