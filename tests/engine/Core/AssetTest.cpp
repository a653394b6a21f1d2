#include <gtest/gtest.h>

#include "Core/Asset.h"
#include "EngineTest.h"
#include "Scenes/Template.h"

namespace engine::testing {
namespace {

class AssetTest : public EngineTest {};

TEST_F(AssetTest, ANameReachesIntoItsFolderAndNeverOutOfIt) {
    EXPECT_EQ(Assets::PathFor("Audio", "Doors/Creak", ".wav"), Assets::root() + "/Audio/Doors/Creak.wav");
    for (const char* bad : {"", "/etc/passwd", "../build", "Doors/../../x", "./Creak", "Doors/", "a\\b"}) {
        EXPECT_FALSE(Assets::PathFor("Audio", bad, ".wav")) << bad;
    }
    EXPECT_EQ(Resources::Load("../Scenes/First"), nullptr);
    EXPECT_TRUE(Logged("template \"../Scenes/First\": not a valid asset name"));
}

}  // namespace
}  // namespace engine::testing
