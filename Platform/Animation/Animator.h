#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Animation/AnimatorController.h"
#include "Animation/AnimatorStateInfo.h"
#include "Core/Behaviour.h"

namespace engine {

class AnimatorPlayback;

// Plays a controller on its object: the animation system advances it once a frame on the scaled
// clock, after routines, while the animator is enabled on an active object (from the frame its
// object is activated on). Parameters, states and time are kept while it does not run. Changing
// `controller` starts the new one from its defaults.
class Animator : public Behaviour {
public:
    Animator();
    ~Animator() override;

    std::shared_ptr<AnimatorController> controller;
    // Multiplies the clock of every state; below 0 counts as 0.
    float speed = 1.0f;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // By id, for what sets a parameter every frame: the name hashed once, by StringToHash.
    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    static constexpr int StringToHash(std::string_view name) { return ParameterId(name); }
    // A trigger stays set until a transition that tests it is taken, or until it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Jumps to the state at `normalizedTime`; layer -1 is the first layer that has the state.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    int layerCount() const;

    void Awake() override;
    // The animation system's pass: advances by `deltaTime` x `speed` seconds, writes the curves,
    // then calls the events passed over.
    void Evaluate(float deltaTime);

    static void Describe(TypeBuilder<Animator>& t);

private:
    // Null without a controller (reported once).
    AnimatorPlayback* Playback() const;
    AnimatorPlayback* Live() const;
    // Calls the methods of the events the last evaluation passed over.
    void SendFired(const AnimatorPlayback& playback);
    // What animation events and scene bindings call by name.
    void SetTriggerMethod(const std::string& name) { SetTrigger(name); }
    void ResetTriggerMethod(const std::string& name) { ResetTrigger(name); }

    mutable std::unique_ptr<AnimatorPlayback> playback_;
    mutable bool reportedNoController_ = false;
    // The events of the last evaluation, kept so a frame allocates nothing.
    std::vector<const AnimationEvent*> fired_;
};

}  // namespace engine
