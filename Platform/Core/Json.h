#pragma once

#include <nlohmann/json.hpp>

namespace engine {

// Insertion-ordered JSON: what is written keeps the order in which it was built.
using Json = nlohmann::ordered_json;

}  // namespace engine
