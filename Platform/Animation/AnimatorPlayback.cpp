#include "Animation/AnimatorPlayback.h"

#include <algorithm>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Transform.h"

namespace engine {

// Curves of any state or layer that drive the same thing share a slot, found here once so that
// a frame matches them by number.
AnimatorPlayback::AnimatorPlayback(std::shared_ptr<AnimatorController> controller, const std::string& owner)
    : controller_(std::move(controller)), owner_(owner), parameters_(*controller_, owner) {
    std::vector<std::string_view> keys;
    for (const AnimatorLayer& layer : controller_->layers) {
        std::vector<std::vector<int>> slots;
        for (const AnimatorState& state : layer.states) {
            std::vector<int>& stateSlots = slots.emplace_back();
            for (const PropertyCurve& curve : state.curves) {
                if (curve.binding.property == AnimatedProperty::Field) watchable_ = false;
                if (curve.binding.property != AnimatedProperty::Field &&
                    curve.binding.property != AnimatedProperty::Active)
                    drivesTransforms_ = true;
                const auto found = std::find(keys.begin(), keys.end(), curve.binding.key);
                stateSlots.push_back(int(found - keys.begin()));
                if (found == keys.end()) keys.push_back(curve.binding.key);
            }
        }
        layers_.emplace_back(layer, std::move(slots));
    }
    targets_.resize(keys.size());
    pose_ = AnimatorPose(keys.size());
}

const AnimatorLayerPlayer* AnimatorPlayback::Layer(int layer) const {
    if (layer >= 0 && layer < layerCount()) return &layers_[size_t(layer)];
    Debug::LogWarning(owner_ + ": controller \"" + controller_->name + "\" has no layer " + std::to_string(layer));
    return nullptr;
}

void AnimatorPlayback::Play(std::string_view state, int layer, double normalizedTime) {
    // A negative layer searches upwards from 0; otherwise the break below ends the search after
    // the one layer. A layer past the end skips the loop and ends in the warning.
    for (int i = layer < 0 ? 0 : layer; i < layerCount(); ++i) {
        const int index = layers_[size_t(i)].layer().FindState(state);
        if (index >= 0) {
            layers_[size_t(i)].Play(index, normalizedTime);
            // A resting frame neither samples nor tests transitions, so the new state would not
            // show without this.
            resting_ = false;
            return;
        }
        if (layer >= 0) break;
    }
    const std::string where = layer < 0 ? "" : " in layer " + std::to_string(layer);
    Debug::LogWarning(owner_ + ": controller \"" + controller_->name + "\" has no state \"" + std::string(state) +
                      "\"" + where);
}

bool AnimatorPlayback::PoseHolds() const {
    // Until the first sample the pose is empty, whatever the layers answer.
    return posed_ && std::all_of(layers_.begin(), layers_.end(), [](const auto& l) { return l.SampledPoseHolds(); });
}

AnimatorPlayback::Stamp AnimatorPlayback::Now() const {
    return {GameObject::stateVersion(), Transform::hierarchyVersion(),
            drivesTransforms_ ? Transform::globalVersion() : 0};
}

// The pose is written every frame, also when it holds, since something else may have changed what
// it drives (the targets skip what is already in place); a resting pose already written is
// skipped only while nothing anywhere could have changed its targets.
void AnimatorPlayback::Update(double seconds, Transform& root, std::vector<const AnimationEvent*>& fired) {
    if (resting_ && restVersion_ == parameters_.version()) {
        for (AnimatorLayerPlayer& layer : layers_) layer.Rest(seconds);
        if (held_ && heldAt_ == Now()) return;
    } else {
        Advance(seconds, fired);
    }
    WritePose(root);
    held_ = resting_ && watchable_;
    heldAt_ = Now();
}

void AnimatorPlayback::Advance(double seconds, std::vector<const AnimationEvent*>& fired) {
    for (AnimatorLayerPlayer& layer : layers_) layer.Update(seconds, parameters_, fired);
    if (!PoseHolds()) {
        pose_.Begin();
        // Begin forgets the values of every layer, so one changed layer means sampling them all,
        // in order, for later ones to override earlier ones.
        for (AnimatorLayerPlayer& layer : layers_) layer.Sample(pose_);
        posed_ = true;
    }
    // Taken after the updates, because consuming a trigger raises the version; an earlier reading
    // would never match on the next frame.
    restVersion_ = parameters_.version();
    resting_ = std::all_of(layers_.begin(), layers_.end(), [&](const auto& l) { return l.Resting(restVersion_); });
}

void AnimatorPlayback::WritePose(Transform& root) {
    for (int slot : pose_.order()) {
        const AnimatorPose::Entry& e = pose_.at(slot);
        targets_[size_t(slot)].Write(root, e.curve->binding, e.curve->kind, e.value, owner_);
    }
}

}  // namespace engine
