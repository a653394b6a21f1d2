#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>

#include "EngineTest.h"
#include "Prefs/PlayerPrefs.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

class PlayerPrefsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        data_ = TempDir("prefs");
        Reboot();
    }

    void Reboot() { BootWith(TestAssets(), data_); }
    std::string StoreFile() const { return data_ + "/prefs.json"; }

    std::set<std::string> FilesInData() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(data_)) names.insert(entry.path().filename().string());
        return names;
    }

    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    std::string data_;
};

TEST_F(PlayerPrefsTest, ValuesSurviveANewRunWithTheirTypesAndOrder) {
    const std::string saved = "{\n  \"3\": {\n    \"segmentIndex\": 2\n  }\n}";
    PlayerPrefs::SetInt("UserOptedOut", -7);
    PlayerPrefs::SetFloat("K_MouseSens", 42.5f);
    PlayerPrefs::SetFloat("Whole", 3.0f);
    PlayerPrefs::SetString("Key_SceneSavedData", saved);
    PlayerPrefs::SetString("../../outside/prefs.json", "📚 née");
    PlayerPrefs::SetInt("UserOptedOut", 1);
    EXPECT_EQ(PlayerPrefs::filePath(), StoreFile());
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("NeverSaved", 1);

    Reboot();

    EXPECT_EQ(PlayerPrefs::GetInt("UserOptedOut"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("K_MouseSens"), 42.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat("Whole"), 3.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("Whole", -1), -1) << "a whole float stays a float";
    EXPECT_EQ(PlayerPrefs::GetString("Key_SceneSavedData"), saved);
    EXPECT_EQ(PlayerPrefs::GetString("../../outside/prefs.json"), "📚 née");
    EXPECT_FALSE(PlayerPrefs::HasKey("NeverSaved"));
    EXPECT_EQ(FilesInData(), std::set<std::string>{"prefs.json"});
    const std::string file = Read(StoreFile());
    EXPECT_LT(file.find("UserOptedOut"), file.find("K_MouseSens")) << "a replaced value keeps its place";
    EXPECT_LT(file.find("K_MouseSens"), file.find("Key_SceneSavedData"));
}

TEST_F(PlayerPrefsTest, AGetOfAnotherTypeOrAMissingKeyGivesTheDefault) {
    PlayerPrefs::SetInt("int", 5);
    PlayerPrefs::SetFloat("float", 2.5f);
    PlayerPrefs::SetString("string", "text");
    for (const char* key : {"int", "float", "string", "missing"}) {
        SCOPED_TRACE(key);
        const std::string k = key;
        EXPECT_EQ(PlayerPrefs::GetInt(k, 9), k == "int" ? 5 : 9);
        EXPECT_EQ(PlayerPrefs::GetFloat(k, 9.5f), k == "float" ? 2.5f : 9.5f);
        EXPECT_EQ(PlayerPrefs::GetString(k, "fallback"), k == "string" ? "text" : "fallback");
    }
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");

    PlayerPrefs::SetString("int", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("int", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("int"), "now text");
}

TEST_F(PlayerPrefsTest, DeletedKeysAreGoneAndStayGoneAfterASave) {
    PlayerPrefs::SetInt("LASTSCENEPLAYED", 1);
    PlayerPrefs::SetInt("K_PostProcessing", 0);
    PlayerPrefs::SetString("Key_SceneSavedData", "{}");
    PlayerPrefs::DeleteKey("Key_SceneSavedData");
    PlayerPrefs::DeleteKey("not there");
    EXPECT_FALSE(PlayerPrefs::HasKey("Key_SceneSavedData"));
    EXPECT_TRUE(PlayerPrefs::HasKey("LASTSCENEPLAYED"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reboot();
    EXPECT_FALSE(PlayerPrefs::HasKey("Key_SceneSavedData"));
    EXPECT_EQ(PlayerPrefs::GetInt("K_PostProcessing", 1), 0);

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("LASTSCENEPLAYED"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reboot();
    EXPECT_FALSE(PlayerPrefs::HasKey("K_PostProcessing"));
}

TEST_F(PlayerPrefsTest, AFailedSaveLeavesThePreviousFileIntact) {
    PlayerPrefs::SetInt("K_PostProcessing", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string before = Read(StoreFile());

    // A directory squatting on the temporary file's name makes the write fail whoever runs it.
    fs::create_directories(StoreFile() + ".tmp/occupied");
    PlayerPrefs::SetInt("K_PostProcessing", 0);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(Logged("PlayerPrefs: save failed"));
    EXPECT_EQ(Read(StoreFile()), before);
    EXPECT_EQ(PlayerPrefs::GetInt("K_PostProcessing"), 0) << "the value waits for a later save";

    fs::remove_all(StoreFile() + ".tmp");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(FilesInData(), std::set<std::string>{"prefs.json"});
    Reboot();
    EXPECT_EQ(PlayerPrefs::GetInt("K_PostProcessing", 1), 0);
}

TEST_F(PlayerPrefsTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string cases[] = {
        "{ not json",
        "",
        "[1, 2]",
        "null",
        R"({"K_MouseSens": 30})",
        R"({"a": {"type": "int", "value": 1.5}})",
        R"({"a": {"type": "int", "value": 4294967296}})",
        R"({"a": {"type": "bool", "value": true}})",
        R"({"a": {"type": "string", "value": 3}})",
        R"({"a": {"type": "float", "value": 1e300}})",
        R"({"ok": {"type": "int", "value": 1}, "bad": {"value": 2}})",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        fs::remove(StoreFile() + ".unreadable-1");
        Write(StoreFile(), text);
        Reboot();
        EXPECT_FALSE(PlayerPrefs::HasKey("ok"));
        EXPECT_FALSE(fs::exists(StoreFile()));
        EXPECT_EQ(Read(StoreFile() + ".unreadable-1"), text);
        EXPECT_TRUE(Logged("kept it as " + StoreFile() + ".unreadable-1"));
    }

    Write(StoreFile(), "still broken");
    Reboot();
    EXPECT_EQ(Read(StoreFile() + ".unreadable-2"), "still broken") << "an earlier kept file is not overwritten";

    PlayerPrefs::SetInt("fresh", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reboot();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
}

TEST_F(PlayerPrefsTest, AHandWrittenFileIsReadLeniently) {
    Write(StoreFile(), R"({"K_MouseSens": {"value": 30, "type": "float", "note": "set by hand"}})");
    Reboot();
    EXPECT_EQ(PlayerPrefs::GetFloat("K_MouseSens"), 30.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("K_MouseSens", -1), -1);
}

TEST_F(PlayerPrefsTest, ValuesThatCannotBeWrittenAreRefused) {
    PlayerPrefs::SetFloat("nan", std::nanf(""));
    PlayerPrefs::SetFloat("inf", std::numeric_limits<float>::infinity());
    PlayerPrefs::SetString("bad text", "\xff\xfe");
    PlayerPrefs::SetInt("bad key \xc3", 1);
    PlayerPrefs::SetInt("good", 2);
    for (const char* key : {"nan", "inf", "bad text", "bad key \xc3"}) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_TRUE(Logged("refused a number that is not finite"));
    EXPECT_TRUE(Logged("refused a text that is not valid UTF-8"));
    EXPECT_TRUE(Logged("refused a key that is not valid UTF-8"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reboot();
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 2);
}

}  // namespace
}  // namespace engine::testing
