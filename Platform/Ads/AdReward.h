#pragma once

#include <string>

namespace engine {

// What a rewarded ad grants once it has been watched to the end.
struct AdReward {
    std::string label = "reward";
    int amount = 1;
};

}  // namespace engine
