#pragma once

#include <string>
#include <vector>

namespace hotel {

// The game's program: boots the runtime, loads the first scene of the build list and runs the
// frame loop until the game quits, the script ends or the time is up.
// Exit codes: 0 when the game quit or the script ended, 1 for a failed expectation, 2 for bad
// arguments or a bad asset.
class Runner {
public:
    static int Run(const std::vector<std::string>& args);
};

}  // namespace hotel
