#pragma once

#include <string>
#include <string_view>

namespace engine {

// What a layer plays: the current state (the source while a transition runs).
class AnimatorStateInfo {
public:
    AnimatorStateInfo() = default;
    AnimatorStateInfo(std::string layer, std::string state, float normalizedTime, float length, float speed, bool loop);

    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 0.0f;
    bool loop = false;

    // True for the state's name alone or for "<layer>.<state>".
    bool IsName(std::string_view name) const;

private:
    std::string layer_;
    std::string state_;
};

}  // namespace engine
