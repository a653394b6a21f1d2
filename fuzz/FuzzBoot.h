#pragma once

#include <string>

namespace fuzz {

// Boots the runtime once for a fuzz target, with the game's assets and a data folder of
// its own, the log kept off standard error.
void BootOnce();
std::string DataFolder();

}  // namespace fuzz
