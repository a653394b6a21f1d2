#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Animation/AnimatorController.h"
#include "Animation/AnimatorLayerPlayer.h"
#include "Animation/AnimatorParameters.h"
#include "Animation/AnimatorPose.h"
#include "Animation/CurveTarget.h"

namespace engine {

class Transform;

// An animator's live run of one controller: parameter values, each layer's state machine and
// the objects its curves drive.
class AnimatorPlayback {
public:
    AnimatorPlayback(std::shared_ptr<AnimatorController> controller, const std::string& owner);

    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    AnimatorParameters& parameters() { return parameters_; }
    int layerCount() const { return int(layers_.size()); }
    // Null (reported) for a layer the controller does not have.
    const AnimatorLayerPlayer* Layer(int layer) const;

    // `layer` -1 picks the first layer that has the state. An unknown state is reported.
    void Play(std::string_view state, int layer, double normalizedTime);
    // Advances every layer by `seconds` and writes their curves below `root`, later layers over
    // earlier ones; the events passed over are appended to `fired`, to be sent by the caller.
    void Update(double seconds, Transform& root, std::vector<const AnimationEvent*>& fired);

private:
    bool PoseHolds() const;
    // Runs every layer's machine and samples the pose when it changed.
    void Advance(double seconds, std::vector<const AnimationEvent*>& fired);
    void WritePose(Transform& root);

    std::shared_ptr<AnimatorController> controller_;
    std::string owner_;
    AnimatorParameters parameters_;
    std::vector<AnimatorLayerPlayer> layers_;
    // By binding slot: what each binding drives.
    std::vector<CurveTarget> targets_;
    AnimatorPose pose_;
    bool posed_ = false;
    // Every layer rests while the parameters stay at `restVersion_`.
    bool resting_ = false;
    uint64_t restVersion_ = 0;

    // What a resting pose's targets depend on besides the animator: which objects exist, their
    // active flags and parents, and (when it drives transforms) every transform's place.
    struct Stamp {
        uint64_t objects = 0;
        uint64_t hierarchy = 0;
        uint64_t moves = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp Now() const;
    // Only objects' active flags and transforms are driven: fields have no change to watch.
    bool watchable_ = true;
    bool drivesTransforms_ = false;
    // The resting pose is in place as of `heldAt_`.
    bool held_ = false;
    Stamp heldAt_;
};

}  // namespace engine
