#include "UI/RectTransform.h"

#include <algorithm>

#include "Core/GameObject.h"
#include "Core/Types.h"
#include "UI/Canvas.h"

namespace engine {
namespace {

const Canvas* DrivingCanvas(const Transform& transform) {
    const Canvas* canvas = transform.gameObject().GetComponent<Canvas>();
    return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

}  // namespace

Rect RectTransform::RectOf(const Transform& transform) {
    if (const Canvas* canvas = DrivingCanvas(transform)) return canvas->rect();
    const RectTransform* rect = transform.gameObject().GetComponent<RectTransform>();
    return rect ? rect->rect() : Rect{};
}

RectTransform& RectTransform::Require(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return *object.AddComponent<RectTransform>();
}

Vector2 RectTransform::OwnSize() const {
    const Transform* parent = transform().parent();
    const Vector2 parentSize = parent ? RectOf(*parent).size() : Vector2(0.0f);
    return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    if (const Canvas* canvas = DrivingCanvas(transform())) return canvas->rect();
    const Vector2 size = OwnSize();
    const Vector2 corner = -pivot_ * size;
    return {corner.x, corner.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    const Transform* parent = transform().parent();
    const Rect parentRect = parent ? RectOf(*parent) : Rect{};
    const Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parentRect.min() + parentRect.size() * anchor;
}

Vector2 RectTransform::anchoredPosition() const { return Vector2(transform().localPosition()) - AnchorReference(); }

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    const Vector3 local = transform().localPosition();
    const Vector2 target = AnchorReference() + position;
    transform().SetLocalPosition({target.x, target.y, local.z});
}

Rect RectTransform::screenRect() const {
    const Rect local = rect();
    const Vector2 corners[] = {
        local.min(), {local.x + local.width, local.y}, local.max(), {local.x, local.y + local.height}};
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
        if (RectTransform* rect = entry.rect.TryGet()) rect->SetAnchoredPosition(entry.anchoredPosition);
    }
}

template <class F>
void RectTransform::KeepingLayout(F&& change) {
    KeepLayoutBelow(transform(), change);
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->ApplyTransform();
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
