/*
 * Moves a timeline's clock on and turns the step into writes and method calls. Evaluate advances
 * the time, has Apply write the activation and animation tracks at the new time and gather the
 * markers passed, then sends those markers one by one. Only after that does it stop a timeline
 * that has reached its end. Called methods may change the player in between, so its state is
 * tested again after they run.
 */
#include "Animation/PlayableDirector.h"

#include <algorithm>

#include "Animation/AnimationSystem.h"
#include "Animation/MethodBroadcast.h"
#include "Animation/PropertyWriter.h"
#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"

namespace engine {

// Defined here because destroying the unique_ptr needs the complete PropertyWriter, which the
// header only forward declares.
PlayableDirector::PlayableDirector() = default;
PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::Play() {
    if (!playableAsset) {
        Debug::LogWarning("PlayableDirector on \"" + gameObject().name + "\" has no timeline to play");
        return;
    }
    // Lets a marker at exactly 0 count in the first pass. Going on after a pause leaves the flag
    // alone, so a marker already sent is not repeated.
    if (state_ == PlayState::Stopped) entered_ = true;
    state_ = PlayState::Playing;
}

void PlayableDirector::Pause() {
    if (state_ == PlayState::Playing) state_ = PlayState::Paused;
}

void PlayableDirector::Resume() {
    if (state_ == PlayState::Paused) state_ = PlayState::Playing;
}

void PlayableDirector::Stop() {
    if (state_ == PlayState::Stopped) return;
    // State and time are reset before listeners run, so one that calls Play starts again from 0.
    state_ = PlayState::Stopped;
    time_ = 0.0;
    stopped.Invoke(this);
}

void PlayableDirector::Awake() {
    if (AnimationSystem* system = AnimationSystem::Current()) system->Add(*this);
    if (playOnAwake && playableAsset) Play();
}

void PlayableDirector::Evaluate(float deltaTime) {
    if (state_ != PlayState::Playing || !playableAsset) return;
    // The markers point into the timeline, which a called method may replace.
    const std::shared_ptr<TimelineAsset> timeline = playableAsset;
    const double from = time_;
    // A negative step counts as 0 and the end is not overrun: at 1.9 of 2.0 seconds, a step of 0.2
    // gives 2.0.
    time_ = std::min(time_ + std::max(0.0, double(deltaTime)), timeline->duration);
    std::vector<Signal> signals;
    Apply(*timeline, from, time_, signals);
    entered_ = false;
    const Ref<PlayableDirector> self(this);
    for (const Signal& signal : signals) {
        // A called method may destroy, disable or deactivate this player; the remaining markers
        // are then dropped.
        if (!self || !isActiveAndEnabled()) return;
        Send(signal);
    }
    // A marker may have paused, stopped or restarted the player or swapped its timeline, in which
    // case this end no longer applies.
    if (state_ == PlayState::Playing && playableAsset == timeline && time_ >= timeline->duration) Stop();
}

void PlayableDirector::Apply(const TimelineAsset& timeline, double from, double to, std::vector<Signal>& signals) {
    Transform& root = transform();
    for (const ActivationTrack& track : timeline.activationTracks) {
        Writer().Write(root, track.binding, CurveValueKind::Bool, Vector3(track.ActiveAt(to) ? 1.0f : 0.0f));
    }
    for (const AnimationTrack& track : timeline.animationTracks) {
        for (const PropertyCurve& c : track.curves) Writer().Write(root, c.binding, c.kind, c.Evaluate(to));
    }
    for (const SignalTrack& track : timeline.signalTracks) {
        for (const AnimationEvent& m : track.markers) {
            // The window leaves out its start and includes its end: a step from 1.0 to 1.5 takes a
            // marker at 1.5, while one at 1.0 went with the step before.
            if ((m.time > from || (entered_ && m.time == from)) && m.time <= to) signals.push_back({&track, &m});
        }
    }
}

void PlayableDirector::Send(const Signal& signal) {
    Transform* target = signal.track->path.empty() ? &transform() : transform().Find(signal.track->path);
    if (!target) {
        Debug::LogWarning("PlayableDirector on \"" + gameObject().name + "\": no object at \"" + signal.track->path +
                          "\" for the marker \"" + signal.marker->method + "\"");
        return;
    }
    MethodBroadcast::Send(target->gameObject(), signal.marker->method, signal.marker->argument, "Timeline marker");
}

PropertyWriter& PlayableDirector::Writer() {
    // The object's name is copied on first use, so log lines keep it even if the object is renamed
    // later.
    if (!writer_) writer_ = std::make_unique<PropertyWriter>("PlayableDirector on \"" + gameObject().name + "\"");
    return *writer_;
}

void PlayableDirector::Describe(TypeBuilder<PlayableDirector>& t) {
    t.Field("playableAsset", &PlayableDirector::playableAsset);
    t.Field("playOnAwake", &PlayableDirector::playOnAwake);
    t.Field("stopped", &PlayableDirector::stopped);
    t.Method("Play", &PlayableDirector::Play);
    t.Method("Pause", &PlayableDirector::Pause);
    t.Method("Resume", &PlayableDirector::Resume);
    t.Method("Stop", &PlayableDirector::Stop);
}

ENGINE_REGISTER_TYPE(PlayableDirector, Behaviour);

}  // namespace engine
