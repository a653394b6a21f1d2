#pragma once

#include <string>
#include <string_view>

#include "Core/Value.h"

namespace engine {

class GameObject;

// Calls a method by name on every live behaviour of an object whose type describes it; a whole
// number reaches a method that takes a float. Each call runs under the engine's guard. Nobody
// taking the call is reported as a warning that begins with `source`.
class MethodBroadcast {
public:
    // The number of behaviours that took the call.
    static int Send(GameObject& target, const std::string& method, const Value& argument, std::string_view source);
};

}  // namespace engine
