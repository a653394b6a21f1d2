#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Animation/PlayState.h"
#include "Animation/TimelineAsset.h"
#include "Core/Behaviour.h"
#include "Core/Event.h"

namespace engine {

class PropertyWriter;

// Plays a timeline on the scaled clock, driven by the animation system while the player is
// enabled on an active object. Tracks act on objects below the player's object. At its end a
// timeline stops: time goes back to 0 and `stopped` is raised; what the tracks wrote stays.
class PlayableDirector : public Behaviour {
public:
    PlayableDirector();
    ~PlayableDirector() override;

    std::shared_ptr<TimelineAsset> playableAsset;
    bool playOnAwake = true;
    Event<PlayableDirector*> stopped;

    // From the current time: from 0 after a stop, from where it was after a pause.
    void Play();
    void Pause();
    // Goes on after a pause; nothing otherwise.
    void Resume();
    void Stop();

    double time() const { return time_; }
    double duration() const { return playableAsset ? playableAsset->duration : 0.0; }
    PlayState state() const { return state_; }

    void Awake() override;
    // The animation system's pass: moves on by `deltaTime` seconds while playing, applies the
    // tracks at the new time and calls the markers passed over.
    void Evaluate(float deltaTime);

    static void Describe(TypeBuilder<PlayableDirector>& t);

private:
    struct Signal {
        const SignalTrack* track;
        const AnimationEvent* marker;
    };
    void Apply(const TimelineAsset& timeline, double from, double to, std::vector<Signal>& signals);
    void Send(const Signal& signal);
    PropertyWriter& Writer();

    double time_ = 0.0;
    PlayState state_ = PlayState::Stopped;
    bool entered_ = false;
    std::unique_ptr<PropertyWriter> writer_;
};

}  // namespace engine
