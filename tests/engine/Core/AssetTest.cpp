/*
 * Checks how asset names become paths and how files are read from those paths. Names are held to
 * strict rules and may not leave their folder, while full paths may be spelled in several ways and
 * must still reach the right file. Whole reads report success and fill a string; capped reads also
 * throw when a file exceeds the limit. Tests that boot on a temporary root create, remove and
 * replace real files beneath it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Core/Asset.h"
#include "Core/SerializeContext.h"
#include "EngineTest.h"
#include "Scenes/Template.h"

namespace engine::testing {
namespace {

class AssetTest : public EngineTest {
protected:
    static void Put(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Folds the result into one string so that cases can be compared in a table. "nothing read"
    // would show up if ReadWhole reported success without filling its output.
    static std::string Read(const std::string& path) {
        std::string out = "nothing read";
        if (!Assets::ReadWhole(path, out)) return "no file";
        return out;
    }
};

TEST_F(AssetTest, ANameReachesIntoItsFolderAndNeverOutOfIt) {
    EXPECT_EQ(Assets::PathFor("Audio", "Doors/Creak", ".wav"), Assets::root() + "/Audio/Doors/Creak.wav");
    // Besides climbing out or starting at the root, a name may not contain a "./" step, end in a
    // slash or use a backslash, even where the path would stay inside the folder.
    for (const char* bad : {"", "/etc/passwd", "../build", "Doors/../../x", "./Creak", "Doors/", "a\\b"}) {
        EXPECT_FALSE(Assets::PathFor("Audio", bad, ".wav")) << bad;
    }
    // A template with a bad name gives null and a log line; it does not throw.
    EXPECT_EQ(Resources::Load("../Scenes/First"), nullptr);
    EXPECT_TRUE(Logged("template \"../Scenes/First\": not a valid asset name"));
}

TEST_F(AssetTest, AWholeFileIsReadByteForByteAndAnythingButAFileGivesNothing) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hotel-asset-read-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The length is given because the text holds a zero byte, where a plain C string would end.
    // The high byte and the line ending would reveal any text conversion.
    const std::string bytes("{\"a\": 1}\0\xff\r\n", 12);
    std::ofstream(folder / "bytes.json", std::ios::binary) << bytes;
    std::ofstream(folder / "empty.json", std::ios::binary).flush();

    // The old content must be replaced, also by an empty file, which counts as a successful read.
    std::string out = "left over";
    EXPECT_TRUE(Assets::ReadWhole((folder / "bytes.json").string(), out));
    EXPECT_EQ(out, bytes);
    EXPECT_TRUE(Assets::ReadWhole((folder / "empty.json").string(), out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(Assets::ReadWhole((folder / "missing.json").string(), out));
    // Some systems let a folder be opened like a file, so it needs its own check.
    EXPECT_FALSE(Assets::ReadWhole(folder.string(), out));
    std::filesystem::remove_all(folder);
}

TEST_F(AssetTest, APathIsJoinedOnceWhateverTheRootEndsWith) {
    for (const std::string root : {"/games/Assets", "/games/Assets/"}) {
        Assets::SetRoot(root);
        EXPECT_EQ(Assets::PathFor("Prefabs", "Doors/Door1", ".json"), "/games/Assets/Prefabs/Doors/Door1.json");
    }
    Assets::SetRoot("");
    EXPECT_EQ(Assets::PathFor("Prefabs", "Door1", ".json"), "Prefabs/Door1.json");
}

// Files beneath the root are opened through its folders, held open; every other spelling of a
// path must still reach what the path names.
TEST_F(AssetTest, EverySpellingOfAPathReadsTheFileItNames) {
    const std::string dir = TempDir("read");
    Put(dir + "/Assets/Scenes/A.json", "scene");
    Put(dir + "/Assets/Scenes/Sub/B.json", "nested");
    Put(dir + "/Assets/top.json", "top");
    // This folder's name begins with the root's name. A bare prefix comparison would wrongly take
    // it as lying beneath the root.
    Put(dir + "/AssetsOther/Scenes/A.json", "beside");
    struct Case {
        std::string path;
        std::string read;
    };
    const std::vector<Case> cases = {
        {"Scenes/A.json", "scene"},      {"Scenes/Sub/B.json", "nested"}, {"top.json", "top"},
        {"/Scenes/A.json", "scene"},     {"Scenes//A.json", "scene"},     {"Scenes/../top.json", "top"},
        {"./Scenes/A.json", "scene"},    {"Scenes/", "no file"},          {"Scenes", "no file"},
        {"Scenes/None.json", "no file"}, {"None/A.json", "no file"},
    };
    for (const std::string& root : {dir + "/Assets", dir + "/Assets/"}) {
        SCOPED_TRACE(root);
        BootWith(root);
        const std::string base = dir + "/Assets/";
        // The base already ends in a slash, so the case "/Scenes/A.json" tests a doubled one right
        // after the root.
        for (const Case& c : cases) EXPECT_EQ(Read(base + c.path), c.read) << c.path;
        EXPECT_EQ(Read(dir + "/AssetsOther/Scenes/A.json"), "beside");
        EXPECT_EQ(Read(dir + "/Assets"), "no file");
    }
}

TEST_F(AssetTest, AFolderRemovedAndMadeAgainIsReadAfresh) {
    const std::string root = TempDir("assets");
    BootWith(root);
    Put(root + "/Scenes/A.json", "first");
    EXPECT_EQ(Read(root + "/Scenes/A.json"), "first");
    // The new folder has the same name but is a different one on disk. A handle kept from the
    // first read would still point at the removed folder and miss B.json. The second half does the
    // same with the root itself.
    std::filesystem::remove_all(root + "/Scenes");
    Put(root + "/Scenes/B.json", "second");
    EXPECT_EQ(Read(root + "/Scenes/A.json"), "no file");
    EXPECT_EQ(Read(root + "/Scenes/B.json"), "second");

    std::filesystem::remove_all(root);
    Put(root + "/Scenes/A.json", "third");
    EXPECT_EQ(Read(root + "/Scenes/A.json"), "third");
}

TEST_F(AssetTest, ACappedReadRefusesWhatIsLargerAndSkipsWhatIsNoFile) {
    const std::string root = TempDir("assets");
    BootWith(root);
    Put(root + "/Volumes/Small.json", "{}");
    // One byte over the cap of 64 used below.
    Put(root + "/Volumes/Large.json", std::string(65, 'x'));
    std::filesystem::create_directories(root + "/Volumes/Folder.json");
    // Opening a pipe for reading normally waits for a writer, and none comes here, so a reader
    // that did not check the file type first could hang.
    ASSERT_EQ(::mkfifo((root + "/Volumes/Pipe.json").c_str(), 0600), 0);
    // A relative target is resolved from the link's own folder, so this reaches the Small.json
    // beside it.
    std::filesystem::create_symlink("Small.json", root + "/Volumes/Link.json");

    std::string out;
    EXPECT_TRUE(Assets::ReadCapped(root + "/Volumes/Small.json", 64, out));
    EXPECT_EQ(out, "{}");
    EXPECT_TRUE(Assets::ReadCapped(root + "/Volumes/Link.json", 64, out));
    for (const char* none : {"Missing.json", "Folder.json", "Pipe.json"}) {
        EXPECT_FALSE(Assets::ReadCapped(root + "/Volumes/" + none, 64, out)) << none;
    }
    try {
        Assets::ReadCapped(root + "/Volumes/Large.json", 64, out);
        // Reached only if the read did not throw, which would otherwise pass unnoticed.
        ADD_FAILURE() << "read a file over the cap";
    } catch (const AssetError& e) {
        EXPECT_EQ(std::string(e.what()), root + "/Volumes/Large.json: file of 65 bytes is too large");
    }

    EXPECT_TRUE(Assets::IsFile(root + "/Volumes/Small.json"));
    EXPECT_TRUE(Assets::IsFile(root + "/Volumes/Link.json"));
    for (const char* none : {"Missing.json", "Folder.json", "Pipe.json"}) {
        EXPECT_FALSE(Assets::IsFile(root + "/Volumes/" + none)) << none;
    }
}

}  // namespace
}  // namespace engine::testing
