#include "UI/Canvas.h"

#include <cmath>
#include <string>

#include "Core/GameObject.h"
#include "Core/LiveList.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "UI/RectTransform.h"
#include "UI/Screen.h"

namespace engine {
namespace {

// Moves on whenever a canvas is made or deleted, which may change which canvas of a chain is root.
uint64_t canvasesChanged = 0;

}  // namespace

Canvas::Canvas() { ++canvasesChanged; }

Canvas::~Canvas() { ++canvasesChanged; }

float Canvas::scaleFactor() const {
    if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f) return scaleFactor_;
    const float byWidth = std::log2(float(Screen::width()) / referenceResolution_.x);
    const float byHeight = std::log2(float(Screen::height()) / referenceResolution_.y);
    return std::exp2(math::Lerp(byWidth, byHeight, math::Clamp01(matchWidthOrHeight_)));
}

template <class F>
void Canvas::KeepingLayout(F&& change) {
    RectTransform::KeepLayoutBelow(transform(), change);
    ApplyTransform();
}

void Canvas::SetReferenceResolution(const Vector2& resolution) {
    KeepingLayout([&] { referenceResolution_ = resolution; });
}

void Canvas::SetMatchWidthOrHeight(float match) {
    KeepingLayout([&] { matchWidthOrHeight_ = match; });
}

void Canvas::SetScaleFactor(float scale) {
    if (!(scale > 0.0f) || !std::isfinite(scale)) {
        Debug::LogWarning("Canvas " + gameObject().name + ": scale factor " + std::to_string(scale) +
                          " refused, it must be positive");
        return;
    }
    KeepingLayout([&] { scaleFactor_ = scale; });
}

bool Canvas::isRootCanvas() const {
    const RootStamp now{Transform::hierarchyVersion(), canvasesChanged};
    if (rootKnown_ && rootStamp_ == now) return root_;
    root_ = true;
    for (const Transform* t = transform().parent(); t && root_; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>()) root_ = false;
    }
    rootStamp_ = now;
    rootKnown_ = true;
    return root_;
}

uint64_t Canvas::madeOrDeletedVersion() { return canvasesChanged; }

// The topmost canvas of the chain is the first one found going up that is root.
Canvas* Canvas::RootOf(const Transform& transform) {
    for (const Transform* t = &transform; t; t = t->parent()) {
        auto* canvas = t->gameObject().GetComponent<Canvas>();
        if (canvas && canvas->isRootCanvas()) return canvas;
    }
    return nullptr;
}

Vector2 Canvas::Pivot() const {
    const auto* rect = GetComponent<RectTransform>();
    return rect ? rect->pivot() : Vector2(0.5f);
}

Rect Canvas::rect() const {
    const Vector2 size = Screen::size() / scaleFactor();
    const Vector2 corner = -Pivot() * size;
    return {corner.x, corner.y, size.x, size.y};
}

void Canvas::ApplyTransform() {
    if (!isRootCanvas()) return;
    Transform& t = transform();
    const Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : Vector3(1.0f);
    const bool scalable = parentScale.x != 0.0f && parentScale.y != 0.0f && parentScale.z != 0.0f;
    t.SetLocalScale(Vector3(scaleFactor()) / (scalable ? parentScale : Vector3(1.0f)));
    t.SetRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetPosition(Vector3(Pivot() * Screen::size(), 0.0f));
    placedVersion_ = t.version();
}

// An overlay ignores the objects it hangs under: a canvas inside a moving object stays put.
void Canvas::KeepOnScreen() {
    if (transform().version() != placedVersion_) ApplyTransform();
}

namespace {
LiveList<Canvas> live;
}  // namespace

void Canvas::KeepAllOnScreen() {
    // Once a frame, from one place: the buffer is kept so that the frame allocates nothing. A
    // canvas is placed again only when a transform moved; when none moved anywhere and no canvas
    // came or went since the last pass, every canvas is where that pass left it.
    static std::vector<Canvas*> canvases;
    static uint64_t passedAtMoves = 0;
    static uint64_t passedAtRevision = 0;
    static bool passed = false;
    if (passed && passedAtMoves == Transform::globalVersion() && passedAtRevision == live.revision()) return;
    live.Get(canvases);
    for (Canvas* canvas : canvases) canvas->KeepOnScreen();
    passed = true;
    passedAtMoves = Transform::globalVersion();
    passedAtRevision = live.revision();
}

void Canvas::GetEnabledRoots(std::vector<Canvas*>& out) {
    live.Get(out);
    std::erase_if(out, [](const Canvas* canvas) { return !canvas->isRootCanvas(); });
}

void Canvas::OnEnable() { live.Add(*this); }

void Canvas::OnDisable() { live.Remove(*this); }

void Canvas::Awake() {
    RectTransform::Require(gameObject());
    ApplyTransform();
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("coversCanvasesBelow", &Canvas::coversCanvasesBelow);
    t.Property("referenceResolution", &Canvas::referenceResolution, &Canvas::SetReferenceResolution);
    t.Property("matchWidthOrHeight", &Canvas::matchWidthOrHeight, &Canvas::SetMatchWidthOrHeight);
    t.Property("scaleFactor", &Canvas::scaleFactor, &Canvas::SetScaleFactor);
}

ENGINE_REGISTER_TYPE(Canvas, Behaviour);

}  // namespace engine
