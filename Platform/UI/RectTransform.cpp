/*
 * Works out rectangles from anchors, pivot and size, and turns anchored positions into local
 * positions and back. A size is found by climbing the parents until a root canvas, an object
 * without a RectTransform or the top of the hierarchy ends the climb. Nothing is cached, so each
 * read reflects the parents as they are now. The anchored position is not stored either, which is
 * why the setters must record it before a change and write it back afterwards.
 */
#include "UI/RectTransform.h"

#include <algorithm>

#include "Core/GameObject.h"
#include "Core/Types.h"
#include "UI/Canvas.h"

namespace engine {
namespace {

// A root canvas dictates the rectangle of its own object, so it wins over a RectTransform there; a
// nested canvas yields null.
const Canvas* DrivingCanvas(const Transform& transform) {
    const Canvas* canvas = transform.gameObject().GetComponent<Canvas>();
    return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

}  // namespace

Rect RectTransform::RectOf(const Transform& transform) {
    if (const Canvas* canvas = DrivingCanvas(transform)) return canvas->rect();
    const RectTransform* rect = transform.gameObject().GetComponent<RectTransform>();
    return rect ? rect->OwnRect() : Rect{};
}

RectTransform& RectTransform::Require(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return *object.AddComponent<RectTransform>();
}

// Without a parent only sizeDelta counts. For example, a parent 300 wide, anchors from 0 to 1 and
// a sizeDelta of -20 give a width of 280.
Vector2 RectTransform::OwnSize() const {
    const Transform* parent = transform().parent();
    const Vector2 parentSize = parent ? RectOf(*parent).size() : Vector2(0.0f);
    return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    if (const Canvas* canvas = DrivingCanvas(transform())) return canvas->rect();
    return OwnRect();
}

Rect RectTransform::OwnRect() const {
    const Vector2 size = OwnSize();
    // Puts the pivot at the origin: a width of 100 with pivot 0.5 runs from -50 to 50.
    const Vector2 corner = -pivot_ * size;
    return {corner.x, corner.y, size.x, size.y};
}

Rect RectTransform::ParentRect() const {
    const Transform* parent = transform().parent();
    return parent ? RectOf(*parent) : Rect{};
}

Vector2 RectTransform::AnchorReference() const { return AnchorReferenceIn(ParentRect()); }

// Anchors 0 and 0.5 with pivot 0.5 blend to 0.25; in a parent starting at -100 and 200 wide, the
// reference lies at -50.
Vector2 RectTransform::AnchorReferenceIn(const Rect& parentRect) const {
    const Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parentRect.min() + parentRect.size() * anchor;
}

Vector2 RectTransform::anchoredPosition() const { return Vector2(transform().localPosition()) - AnchorReference(); }

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    const Vector3 local = transform().localPosition();
    const Vector2 target = AnchorReference() + position;
    // Only x and y follow the anchors; the depth set on the Transform is kept.
    transform().SetLocalPosition({target.x, target.y, local.z});
}

Rect RectTransform::screenRect() const {
    const Rect local = rect();
    const Vector2 corners[] = {
        local.min(), {local.x + local.width, local.y}, local.max(), {local.x, local.y + local.height}};
    // The first corner replaces these zeros. Folding it in with min instead would stretch a
    // rectangle from 200 to 300 back to 0.
    Vector2 low(0.0f);
    Vector2 high(0.0f);
    for (size_t i = 0; i < 4; ++i) {
        const Vector2 p(transform().TransformPoint(Vector3(corners[i], 0.0f)));
        low = i == 0 ? p : glm::min(low, p);
        high = i == 0 ? p : glm::max(high, p);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void RectTransform::SaveLayout(const Transform& root, std::vector<SavedLayout>& saved) {
    for (RectTransform* rect : root.gameObject().GetComponentsInChildren<RectTransform>(true)) {
        if (!DrivingCanvas(rect->transform())) saved.push_back({rect, rect->anchoredPosition()});
    }
}

void RectTransform::RestoreLayout(const std::vector<SavedLayout>& saved) {
    for (const SavedLayout& entry : saved) {
        // Skips an entry whose Ref no longer yields a rectangle after the change.
        if (RectTransform* rect = entry.rect.TryGet()) rect->SetAnchoredPosition(entry.anchoredPosition);
    }
}

// While a scene is built, a rectangle's fields are read before its children exist: then only its
// own anchored position is kept, and the parent's rectangle, which a change here cannot move, is
// worked out once rather than twice up the whole parent chain.
template <class F>
void RectTransform::KeepingLayout(F&& change) {
    auto* canvas = GetComponent<Canvas>();
    if (!transform().children().empty()) {
        // Resizing this rectangle moves the reference points of those below it, so the whole
        // subtree is saved and restored, this one included unless a root canvas places it.
        KeepLayoutBelow(transform(), change);
    } else if (canvas && canvas->isRootCanvas()) {
        change();
    } else {
        const Rect parentRect = ParentRect();
        const Vector2 anchored = Vector2(transform().localPosition()) - AnchorReferenceIn(parentRect);
        change();
        const Vector3 local = transform().localPosition();
        // The reference is taken again with the new values: if anchorMin drops from 0.5 to 0 in a
        // parent from -100 to 100, with anchorMax and pivot at 0.5, it moves from 0 to -50 and a
        // local x of 30 becomes -20.
        const Vector2 target = AnchorReferenceIn(parentRect) + anchored;
        transform().SetLocalPosition({target.x, target.y, local.z});
    }
    // Comes after the restore, and for a nested canvas as well as a root one.
    if (canvas) canvas->ApplyTransform();
}

void RectTransform::SetAnchorMin(const Vector2& anchor) {
    KeepingLayout([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(const Vector2& anchor) {
    KeepingLayout([&] { anchorMax_ = anchor; });
}

void RectTransform::SetPivot(const Vector2& pivot) {
    KeepingLayout([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(const Vector2& size) {
    KeepingLayout([&] { sizeDelta_ = size; });
}

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
    t.Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
    t.Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot);
    t.Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
    t.Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);
}

ENGINE_REGISTER_TYPE(RectTransform, Behaviour);

}  // namespace engine
