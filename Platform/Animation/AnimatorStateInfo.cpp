/*
 * Holds a snapshot of a layer's state and matches names against it.
 */
#include "Animation/AnimatorStateInfo.h"

#include <utility>

namespace engine {

AnimatorStateInfo::AnimatorStateInfo(std::string layer, std::string state, float normalizedTime, float length,
                                     float speed, bool loop)
    : normalizedTime(normalizedTime),
      length(length),
      speed(speed),
      loop(loop),
      layer_(std::move(layer)),
      state_(std::move(state)) {}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    if (state_.empty()) return false;
    if (name == state_) return true;
    // Compares without building the joined text: "Base" and "Run" need 4 + 1 + 3 = 8 characters.
    // The size test comes first and keeps the index of the dot in range.
    return name.size() == layer_.size() + 1 + state_.size() && name.starts_with(layer_) && name[layer_.size()] == '.' &&
           name.ends_with(state_);
}

}  // namespace engine
