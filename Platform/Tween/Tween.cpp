/*
 * Builds tweens and hands them to the running tween system, whose list keeps their state alive
 * while the handle watches it weakly. The factories all end in Make, which wraps a typed getter
 * and setter into the untyped begin and apply functions, so one state class serves floats and
 * vectors alike. The chained setters change the state only while the tween is unfinished. When
 * Make cannot build a tween it logs an error and returns an empty handle, on which the chained
 * calls do nothing.
 */
#include "Tween/Tween.h"

#include <cmath>
#include <string>
#include <utility>

#include "Core/Log.h"
#include "Core/Ref.h"
#include "Core/Transform.h"
#include "Time/Time.h"
#include "Tween/TweenState.h"
#include "Tween/TweenSystem.h"
#include "UI/CanvasGroup.h"

namespace engine {
namespace {

// Turns negative, infinite and NaN times into 0, since a NaN or infinite duration or delay would
// never be reached.
double Seconds(float value, const char* what) {
    if (std::isfinite(value) && value >= 0.0f) return value;
    Debug::LogWarning(std::string("Tween: a ") + what + " of " + std::to_string(value) + " seconds counts as 0");
    return 0.0;
}

}  // namespace

template <class V>
Tween Tween::Make(std::function<V()> read, std::function<void(V)> write, V to, float duration) {
    TweenSystem* system = TweenSystem::Current();
    if (!system) {
        Debug::LogError("Tween: no tween system is running");
        return {};
    }
    if (!read || !write) {
        Debug::LogError("Tween: a tween needs a value to read and a value to write");
        return {};
    }
    auto state = std::make_shared<TweenState>();
    // Shared by both functions: begin fills it in and apply reads it, so begin has to run first.
    auto from = std::make_shared<V>();
    state->begin = [read = std::move(read), from] { *from = read(); };
    // From 10 to 20, an eased progress of 0.25 writes 10 * 0.75 + 20 * 0.25 = 12.5.
    state->apply = [write = std::move(write), from, to](float e) { write(*from * (1.0f - e) + to * e); };
    state->duration = Seconds(duration, "duration");
    state->createdFrame = Time::frameCount();
    system->Add(state);
    return Tween(state);
}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    return Make<float>(std::move(getter), std::move(setter), to, duration);
}

Tween Tween::FromTo(std::function<void(float)> setter, float from, float to, float duration) {
    // The getter returns the captured number, so the start does not depend on when the delay ends.
    return Make<float>([from] { return from; }, std::move(setter), to, duration);
}

Tween Tween::Scale(Transform& target, const Vector3& to, float duration) {
    Ref<Transform> ref(&target);
    auto read = [ref] { return ref->localScale(); };
    auto write = [ref](Vector3 scale) { ref->SetLocalScale(scale); };
    // The functions use ref without a null check and rely on this link, which the state tests
    // before it runs them.
    return Make<Vector3>(read, write, to, duration).SetLink(target);
}

Tween Tween::Scale(Transform& target, float to, float duration) { return Scale(target, Vector3(to), duration); }

Tween Tween::Alpha(CanvasGroup& group, float to, float duration) {
    Ref<CanvasGroup> ref(&group);
    auto read = [ref] { return ref->alpha; };
    auto write = [ref](float alpha) { ref->alpha = alpha; };
    // Linked for the same reason as in Scale: the tween ends before a destroyed group would be
    // used.
    return Make<float>(read, write, to, duration).SetLink(group);
}

Tween& Tween::SetEase(Ease ease) {
    if (auto state = Running()) state->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto state = Running()) state->delay = Seconds(seconds, "delay");
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto state = Running()) state->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetLink(Object& target) {
    // A tween has one link, so a second call replaces the first.
    if (auto state = Running()) state->Link(target);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // Replaces an earlier callback instead of adding to it.
    if (auto state = Running()) state->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto state = Running()) state->Kill(complete);
}

bool Tween::active() const { return Running() != nullptr; }

// Gives the state only while it exists and is unfinished. The returned pointer shares ownership,
// so the state outlives the caller's use of it even if the system drops it meanwhile.
std::shared_ptr<TweenState> Tween::Running() const {
    auto state = state_.lock();
    return state && !state->finished() ? state : nullptr;
}

}  // namespace engine
