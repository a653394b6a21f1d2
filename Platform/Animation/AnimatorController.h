#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Animation/AnimatorLayer.h"
#include "Animation/AnimatorParameter.h"
#include "Core/Asset.h"
#include "Core/Json.h"

namespace engine {

// The parameters and state machines that animators play; read from Assets/Animators/<name>.json:
//   {"parameters": [{"name": "FadeIn", "type": "bool", "default": false}, {"name": "Kill", "type": "trigger"}],
//    "layers": [{"name": "Base Layer", "defaultState": "Hidden",
//                "states": [{"name": "Shown", "length": 0.25, "speed": 1, "loop": false,
//                            "curves": [...], "events": [{"time": 1, "method": "Shown"}]}, ...],
//                "transitions": [{"from": "Hidden", "to": "Shown", "duration": 0.1, "exitTime": 0.9,
//                                 "conditions": [{"parameter": "FadeIn", "equals": true}]}]}]}
// Parameter types: bool, trigger, float, int. Conditions: bool and int "equals", float
// "greater" or "less", a trigger by its name alone. "from": "Any State" leaves any state.
class AnimatorController : public Asset {
public:
    static constexpr const char* kAnyState = "Any State";

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    int FindParameter(std::string_view parameterName) const;
    int FindParameter(int id) const;

    // Throws AssetError naming `file` and what is wrong.
    static std::shared_ptr<AnimatorController> FromJson(const Json& json, const std::string& file);
};

}  // namespace engine
