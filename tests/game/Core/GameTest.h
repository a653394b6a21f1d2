#pragma once

#include <string>

#include "EngineTest.h"

namespace game {

// A fresh run over the game's scene names, each scene empty; tests place what they need in code.
class GameTest : public engine::testing::EngineTest {
protected:
    void SetUp() override { BootWith(std::string(HOTEL_TESTS_DIR) + "/game/Assets", TempDir("data")); }
    static std::string ActiveScene();
};

}  // namespace game
