#include "Animation/AnimatorPlayback.h"

#include "Core/Log.h"
#include "Core/Transform.h"

namespace engine {

AnimatorPlayback::AnimatorPlayback(std::shared_ptr<AnimatorController> controller, const std::string& owner)
    : controller_(std::move(controller)), owner_(owner), parameters_(*controller_, owner), writer_(owner) {
    for (const AnimatorLayer& layer : controller_->layers) layers_.emplace_back(layer);
}

const AnimatorLayerPlayer* AnimatorPlayback::Layer(int layer) const {
    if (layer >= 0 && layer < layerCount()) return &layers_[size_t(layer)];
    Debug::LogWarning(owner_ + ": controller \"" + controller_->name + "\" has no layer " + std::to_string(layer));
    return nullptr;
}

void AnimatorPlayback::Play(std::string_view state, int layer, double normalizedTime) {
    for (int i = layer < 0 ? 0 : layer; i < layerCount(); ++i) {
        const int index = layers_[size_t(i)].layer().FindState(state);
        if (index >= 0) {
            layers_[size_t(i)].Play(index, normalizedTime);
            return;
        }
        if (layer >= 0) break;
    }
    const std::string where = layer < 0 ? "" : " in layer " + std::to_string(layer);
    Debug::LogWarning(owner_ + ": controller \"" + controller_->name + "\" has no state \"" + std::string(state) +
                      "\"" + where);
}

void AnimatorPlayback::Update(double seconds, Transform& root, std::vector<const AnimationEvent*>& fired) {
    for (AnimatorLayerPlayer& layer : layers_) layer.Update(seconds, parameters_, fired);
    pose_.Clear();
    for (const AnimatorLayerPlayer& layer : layers_) layer.Sample(pose_);
    for (const AnimatorPose::Entry& e : pose_.entries()) writer_.Write(root, e.curve->binding, e.curve->kind, e.value);
}

}  // namespace engine
