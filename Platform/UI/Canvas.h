#pragma once

#include <cstdint>
#include <vector>

#include "Core/Behaviour.h"
#include "Core/Math.h"
#include "UI/Rect.h"

namespace engine {

class Transform;

// A screen-space overlay: a root canvas covers the whole screen, one canvas unit being
// `scaleFactor()` pixels, and places its own Transform so that world coordinates below it are
// screen pixels. With a reference resolution the scale follows the screen: the ratio of the
// screen's width to the reference width, or of the heights, or a blend of the two in log space
// (`matchWidthOrHeight` 0 matches the width, 1 the height). A canvas under another canvas lays
// out as a plain rectangle and draws in its root's order. Higher sorting orders draw on top.
class Canvas : public Behaviour {
public:
    int sortingOrder = 0;
    // A root canvas that takes the screen: while it is drawn, the root canvases below it are not,
    // though its own graphics may let the world show through (a jump scare's flash over the
    // on-screen controls). They still hear the pointer.
    bool coversCanvasesBelow = false;

    Vector2 referenceResolution() const { return referenceResolution_; }
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    float scaleFactor() const;
    // Without a reference resolution, the scale given here (1 unless set) holds.
    void SetReferenceResolution(const Vector2& resolution);
    void SetMatchWidthOrHeight(float match);
    void SetScaleFactor(float scale);

    Canvas();
    ~Canvas() override;

    // Asked of every rectangle's chain as a scene is built: the answer is kept while no transform
    // gets another parent and no canvas comes or goes.
    bool isRootCanvas() const;
    // The root canvas at or above `transform`, or null.
    static Canvas* RootOf(const Transform& transform);
    // Moves on whenever a canvas is made or deleted: with the hierarchy's version, what RootOf
    // answers for a transform holds while both stay.
    static uint64_t madeOrDeletedVersion();

    // The screen in canvas units, with the pivot of the canvas's rectangle at the origin.
    Rect rect() const;
    // Puts the canvas over the screen; the engine calls it whenever the screen or the scale changes.
    void ApplyTransform();
    // Puts the canvas back over the screen when it or a parent moved since it was placed.
    void KeepOnScreen();
    static void KeepAllOnScreen();
    // The enabled root canvases of active objects, in creation order, into a buffer the caller keeps.
    static void GetEnabledRoots(std::vector<Canvas*>& out);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Canvas>& t);

private:
    template <class F>
    void KeepingLayout(F&& change);
    Vector2 Pivot() const;

    Vector2 referenceResolution_{0.0f};
    float matchWidthOrHeight_ = 0.0f;
    float scaleFactor_ = 1.0f;
    uint64_t placedVersion_ = 0;
    struct RootStamp {
        uint64_t hierarchy = 0;
        uint64_t canvases = 0;
        bool operator==(const RootStamp&) const = default;
    };
    mutable RootStamp rootStamp_;
    mutable bool rootKnown_ = false;
    mutable bool root_ = true;
};

}  // namespace engine
