/*
 * Plays a controller for one object through an AnimatorPlayback that is made on first need and
 * holds the parameter values and layers. The calls that set, read or jump fetch it through Live(),
 * so each works on the controller assigned at that moment, and without one does nothing or gives a
 * default. Awake hands the animator to the animation system, whose frame pass calls Evaluate; that
 * advances the playback first and calls the collected events afterwards.
 */
#include "Animation/Animator.h"

#include <algorithm>

#include "Animation/AnimationSystem.h"
#include "Animation/AnimatorPlayback.h"
#include "Animation/MethodBroadcast.h"
#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"

namespace engine {

// Defined here, where AnimatorPlayback is a complete type: the header only declares it, and
// destroying the unique_ptr needs the full definition.
Animator::Animator() = default;
Animator::~Animator() = default;

// Drops a playback made for another controller before making a new one, so no state or parameter
// value carries over. The warning flag is never cleared, so an animator that loses its controller
// a second time stays quiet.
AnimatorPlayback* Animator::Playback() const {
    if (playback_ && playback_->controller() == controller) return playback_.get();
    playback_.reset();
    if (!controller) {
        if (!reportedNoController_) Debug::LogWarning("Animator on \"" + gameObject().name + "\" has no controller");
        reportedNoController_ = true;
        return nullptr;
    }
    playback_ = std::make_unique<AnimatorPlayback>(controller, "Animator on \"" + gameObject().name + "\"");
    return playback_.get();
}

// Playback(), with its common case (made for the current controller) checked in place.
inline AnimatorPlayback* Animator::Live() const {
    return playback_ && playback_->controller() == controller ? playback_.get() : Playback();
}

void Animator::SetBool(std::string_view name, bool value) {
    if (AnimatorPlayback* p = Live()) p->parameters().SetBool(name, value);
}

bool Animator::GetBool(std::string_view name) const {
    AnimatorPlayback* p = Live();
    return p && p->parameters().GetBool(name);
}

void Animator::SetBool(int id, bool value) {
    if (AnimatorPlayback* p = Live()) p->parameters().SetBool(id, value);
}

bool Animator::GetBool(int id) const {
    AnimatorPlayback* p = Live();
    return p && p->parameters().GetBool(id);
}

void Animator::SetTrigger(std::string_view name) {
    if (AnimatorPlayback* p = Live()) p->parameters().SetTrigger(name, true);
}

void Animator::ResetTrigger(std::string_view name) {
    if (AnimatorPlayback* p = Live()) p->parameters().SetTrigger(name, false);
}

void Animator::SetFloat(std::string_view name, float value) {
    if (AnimatorPlayback* p = Live()) p->parameters().SetFloat(name, value);
}

float Animator::GetFloat(std::string_view name) const {
    AnimatorPlayback* p = Live();
    return p ? p->parameters().GetFloat(name) : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (AnimatorPlayback* p = Live()) p->parameters().SetInteger(name, value);
}

int Animator::GetInteger(std::string_view name) const {
    AnimatorPlayback* p = Live();
    return p ? p->parameters().GetInteger(name) : 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (AnimatorPlayback* p = Live()) p->Play(stateName, layer, normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    const AnimatorPlayback* p = Live();
    const AnimatorLayerPlayer* player = p ? p->Layer(layer) : nullptr;
    return player ? player->CurrentInfo() : AnimatorStateInfo();
}

bool Animator::IsInTransition(int layer) const {
    const AnimatorPlayback* p = Live();
    const AnimatorLayerPlayer* player = p ? p->Layer(layer) : nullptr;
    return player && player->inTransition();
}

int Animator::layerCount() const {
    const AnimatorPlayback* p = Live();
    return p ? p->layerCount() : 0;
}

void Animator::Awake() {
    // There is no matching removal: the system holds a Ref and drops it once the animator is dead.
    if (AnimationSystem* system = AnimationSystem::Current()) system->Add(*this);
}

void Animator::Evaluate(float deltaTime) {
    // Leaves before Live(), so running without a controller logs nothing. With one, Live() makes a
    // playback if needed, so p needs no null check.
    if (!controller) return;
    AnimatorPlayback* p = Live();
    fired_.clear();
    // A frame of 0.02 s at speed 0.5 advances 0.01 s; at speed -2 it advances 0 s.
    p->Update(double(deltaTime) * std::max(0.0f, speed), gameObject().transform(), fired_);
    if (!fired_.empty()) SendFired(*p);
}

// The events point into the controller, which a called method may replace; the list is this
// animator's, so it is read only while the animator lives.
void Animator::SendFired(const AnimatorPlayback& playback) {
    // Holds the controller the events point into, should a called method replace it.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const std::shared_ptr<AnimatorController> playing = playback.controller();
    const Ref<Animator> self(this);
    for (size_t i = 0;; ++i) {
        // Tested before every call, since the previous one may have destroyed or disabled the
        // animator. `self` comes first because the other tests read members. Events left over here
        // are not sent later: the next evaluation clears the list.
        if (!self || !isActiveAndEnabled() || i >= fired_.size()) return;
        const AnimationEvent* event = fired_[i];
        MethodBroadcast::Send(gameObject(), event->method, event->argument, "Animation event");
    }
}

// An event naming SetTrigger with a text can set a trigger on its own animator. Events go out
// after the update, so the trigger is first tested by a later one.
void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller);
    t.Field("speed", &Animator::speed);
    t.Method("SetTrigger", &Animator::SetTriggerMethod);
    t.Method("ResetTrigger", &Animator::ResetTriggerMethod);
}

ENGINE_REGISTER_TYPE(Animator, Behaviour);

}  // namespace engine
