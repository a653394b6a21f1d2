#pragma once

#include <vector>

#include "Core/Behaviour.h"
#include "Core/Math.h"
#include "Core/Ref.h"
#include "UI/Rect.h"

namespace engine {

class Transform;

// The rectangle of a user-interface object, kept beside its Transform. The Transform holds the
// position; the anchored position is read from it and written to it: it is the pivot's offset
// from the anchor reference point, the point that the anchors, blended by the pivot, pick out
// in the parent's rectangle. The size is the parent's size times the anchors' spread, plus
// sizeDelta. A change of anchors, pivot or size keeps the anchored position of the rectangle
// and of every rectangle below it, as a canvas change or a new screen size does.
class RectTransform : public Behaviour {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(const Vector2& anchor);
    void SetAnchorMax(const Vector2& anchor);
    void SetPivot(const Vector2& pivot);
    void SetSizeDelta(const Vector2& size);
    void SetAnchoredPosition(const Vector2& position);

    // In local coordinates: the pivot sits at the origin.
    Rect rect() const;
    // The bounds of the rectangle's corners on the screen, in pixels.
    Rect screenRect() const;

    // The rectangle of any object in its local coordinates: its RectTransform's, a root
    // canvas's, or an empty one at the origin.
    static Rect RectOf(const Transform& transform);
    // The object's RectTransform, added when it has none.
    static RectTransform& Require(GameObject& object);

    struct SavedLayout {
        Ref<RectTransform> rect;
        Vector2 anchoredPosition;
    };
    // The anchored positions of every rectangle at or below `root`, to put back after a change
    // of the rectangles they hang on. Root canvases place themselves and are left out.
    static void SaveLayout(const Transform& root, std::vector<SavedLayout>& saved);
    static void RestoreLayout(const std::vector<SavedLayout>& saved);
    template <class F>
    static void KeepLayoutBelow(const Transform& root, F&& change) {
        std::vector<SavedLayout> saved;
        SaveLayout(root, saved);
        change();
        RestoreLayout(saved);
    }

    static void Describe(TypeBuilder<RectTransform>& t);

private:
    template <class F>
    void KeepingLayout(F&& change);
    Vector2 AnchorReference() const;
    Vector2 AnchorReferenceIn(const Rect& parentRect) const;
    Rect ParentRect() const;
    // The rectangle that anchors, pivot and size give, for one that no root canvas places.
    Rect OwnRect() const;
    Vector2 OwnSize() const;

    Vector2 anchorMin_{0.5f};
    Vector2 anchorMax_{0.5f};
    Vector2 pivot_{0.5f};
    Vector2 sizeDelta_{100.0f};
};

}  // namespace engine
