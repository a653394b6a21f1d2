#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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

TEST_F(AssetTest, AWholeFileIsReadByteForByteAndAnythingButAFileGivesNothing) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hotel-asset-read-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string bytes("{\"a\": 1}\0\xff\r\n", 12);
    std::ofstream(folder / "bytes.json", std::ios::binary) << bytes;
    std::ofstream(folder / "empty.json", std::ios::binary).flush();

    std::string out = "left over";
    EXPECT_TRUE(Assets::ReadWhole((folder / "bytes.json").string(), out));
    EXPECT_EQ(out, bytes);
    EXPECT_TRUE(Assets::ReadWhole((folder / "empty.json").string(), out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(Assets::ReadWhole((folder / "missing.json").string(), out));
    EXPECT_FALSE(Assets::ReadWhole(folder.string(), out));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine::testing
