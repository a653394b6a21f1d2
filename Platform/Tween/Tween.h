#pragma once

#include <functional>
#include <memory>

#include "Core/Math.h"
#include "Tween/Easing.h"

namespace engine {

class CanvasGroup;
class Object;
class Transform;
class TweenState;

// A handle on a tween: a value moved from its start to `to` over `duration` seconds of the
// scaled clock, with the OutQuad ease unless told otherwise. The start value is read when the
// delay is over; a duration of 0 completes on the tween's first update. The handle may be kept
// and used after the tween ended: it then does nothing. A tween linked to an object dies with it.
class Tween {
public:
    Tween() = default;

    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    static Tween FromTo(std::function<void(float)> setter, float from, float to, float duration);
    // Local scale; linked to the transform.
    static Tween Scale(Transform& target, const Vector3& to, float duration);
    static Tween Scale(Transform& target, float to, float duration);
    // Linked to the group.
    static Tween Alpha(CanvasGroup& group, float to, float duration);

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Runs on the unscaled clock, so a time scale of 0 does not hold it.
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetLink(Object& target);
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween where it is; with `complete`, writes the end value and runs the completion.
    void Kill(bool complete = false);
    // Waiting for its delay or running; false once it completed or was killed.
    bool active() const;

private:
    explicit Tween(std::shared_ptr<TweenState> state) : state_(state) {}
    template <class V>
    static Tween Make(std::function<V()> read, std::function<void(V)> write, V to, float duration);
    std::shared_ptr<TweenState> Running() const;

    std::weak_ptr<TweenState> state_;
};

}  // namespace engine
