/*
 * Takes PlayerPrefs through saves, new runs, failed writes and damaged files, checking both the
 * values and the raw bytes on disk. Reboot stands for a new run: it boots the engine again on the
 * same folder, so the values read afterwards have come through the file. Save only queues the
 * write for a worker, so a test that reads the file itself first goes through Flush, a pause, a
 * shutdown or a boot. Tests of damaged input write the file by hand, reboot, and look at the
 * store, the copy set aside and the log.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <set>
#include <string>

#include "Core/Application.h"
#include "Core/Json.h"
#include "EngineTest.h"
#include "Prefs/PlayerPrefs.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, zero bytes included, so a copy can be compared exactly.
// A file that cannot be opened gives an empty text.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PlayerPrefsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        data_ = TempDir("prefs");
        // The folder must be set first, since Reboot boots on data_.
        Reboot();
    }

    void Reboot() { BootWith(TestAssets(), data_); }
    std::string StoreFile() const { return data_ + "/prefs.json"; }

    // Lists whatever is in the folder, so comparing it with the store file alone also shows that
    // no temporary file or kept copy was left behind.
    std::set<std::string> FilesInData() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(data_)) names.insert(entry.path().filename().string());
        return names;
    }

    static std::string Read(const std::string& path) { return ReadFile(path); }
    static void Write(const std::string& path, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the whole text is in the
        // file before a test reboots.
        std::ofstream(path, std::ios::binary) << text;
    }

    std::string data_;
};

TEST_F(PlayerPrefsTest, ValuesSurviveANewRunWithTheirTypesAndOrder) {
    const std::string saved = "{\n  \"3\": {\n    \"segmentIndex\": 2\n  }\n}";
    PlayerPrefs::SetInt("UserOptedOut", -7);
    PlayerPrefs::SetFloat("K_MouseSens", 42.5f);
    PlayerPrefs::SetFloat("Whole", 3.0f);
    PlayerPrefs::SetString("Key_SceneSavedData", saved);
    // A key that looks like a path must stay a plain key in the store and not choose where
    // anything is written.
    PlayerPrefs::SetString("../../outside/prefs.json", "📚 née");
    PlayerPrefs::SetInt("UserOptedOut", 1);
    EXPECT_EQ(PlayerPrefs::filePath(), StoreFile());
    ASSERT_TRUE(PlayerPrefs::Save());
    // Set after the save, so it must be missing after the reboot: starting a new run does not save
    // by itself.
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

// The file alone, without a boot (whose read waits for the writer first).
int SavedStep(const std::string& file) {
    // The last argument turns exceptions off, so broken text gives a discarded value, which is not
    // an object and ends as -1. Real steps start at 1 and cannot be confused with it.
    const Json doc = Json::parse(ReadFile(file), nullptr, false);
    return doc.is_object() && doc.contains("step") ? doc["step"]["value"].get<int>() : -1;
}

TEST_F(PlayerPrefsTest, TheLastOfManySavesReachesTheFileWhenTheGamePausesAndWhenItShutsDown) {
    for (int step = 1; step <= 200; ++step) {
        PlayerPrefs::SetInt("step", step);
        ASSERT_TRUE(PlayerPrefs::Save());
    }
    // No Flush comes before the read, so the pause itself has to wait until the last of the 200
    // queued saves is on disk.
    Application::NotifyPause(true);
    EXPECT_EQ(SavedStep(StoreFile()), 200);
    Application::NotifyPause(false);
    PlayerPrefs::SetInt("step", 201);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Step 201 is still only queued here; shutting down must write it rather than drop it.
    Engine::Shutdown();
    EXPECT_EQ(SavedStep(StoreFile()), 201);
    EXPECT_EQ(FilesInData(), std::set<std::string>{"prefs.json"});
}

TEST_F(PlayerPrefsTest, AGetOfAnotherTypeOrAMissingKeyGivesTheDefault) {
    PlayerPrefs::SetInt("int", 5);
    PlayerPrefs::SetFloat("float", 2.5f);
    PlayerPrefs::SetString("string", "text");
    // Four keys against three getters give twelve pairs, and only the three with matching types
    // return what was stored. The defaults differ from the stored values, so the two cannot be
    // mistaken for each other.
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

    // Setting a key with another type replaces the entry, so the old int 5 must not be readable
    // any more.
    PlayerPrefs::SetString("int", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("int", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("int"), "now text");
}

TEST_F(PlayerPrefsTest, DeletedKeysAreGoneAndStayGoneAfterASave) {
    PlayerPrefs::SetInt("LASTSCENEPLAYED", 1);
    PlayerPrefs::SetInt("K_PostProcessing", 0);
    PlayerPrefs::SetString("Key_SceneSavedData", "{}");
    PlayerPrefs::DeleteKey("Key_SceneSavedData");
    // Deleting a key that does not exist changes nothing and must not disturb the others.
    PlayerPrefs::DeleteKey("not there");
    EXPECT_FALSE(PlayerPrefs::HasKey("Key_SceneSavedData"));
    EXPECT_TRUE(PlayerPrefs::HasKey("LASTSCENEPLAYED"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reboot();
    EXPECT_FALSE(PlayerPrefs::HasKey("Key_SceneSavedData"));
    // The default of 1 differs from the stored 0, so a 0 here can only have come from the file.
    EXPECT_EQ(PlayerPrefs::GetInt("K_PostProcessing", 1), 0);

    // The deletion shows in memory at once, but the file keeps the old keys until the save below.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("LASTSCENEPLAYED"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reboot();
    EXPECT_FALSE(PlayerPrefs::HasKey("K_PostProcessing"));
}

TEST_F(PlayerPrefsTest, AFailedSaveLeavesThePreviousFileIntact) {
    PlayerPrefs::SetInt("K_PostProcessing", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Without this wait, the text read next could be from before the write.
    ASSERT_TRUE(PlayerPrefs::Flush());
    const std::string before = Read(StoreFile());

    // A directory squatting on the temporary file's name makes the write fail whoever runs it.
    fs::create_directories(StoreFile() + ".tmp/occupied");
    PlayerPrefs::SetInt("K_PostProcessing", 0);
    EXPECT_TRUE(PlayerPrefs::Save()) << "the write fails later, on the worker";
    // The worker's failure comes back here, since Save had already returned true when it queued
    // the write.
    EXPECT_FALSE(PlayerPrefs::Flush());
    EXPECT_TRUE(Logged("PlayerPrefs: save failed"));
    EXPECT_EQ(Read(StoreFile()), before);
    EXPECT_EQ(PlayerPrefs::GetInt("K_PostProcessing"), 0) << "the value waits for a later save";

    fs::remove_all(StoreFile() + ".tmp");
    // No value is set again before this save, so the 0 refused by the disk earlier must still be
    // in the store and be written now.
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(FilesInData(), std::set<std::string>{"prefs.json"});
    Reboot();
    EXPECT_EQ(PlayerPrefs::GetInt("K_PostProcessing", 1), 0);
}

TEST_F(PlayerPrefsTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Some of these are valid JSON but not an object. The fifth has a zero byte after a complete
    // object, where a reader of C strings would stop and accept it. The fifth and sixth carry a
    // well-formed "ok" entry, so its absence shows that nothing is picked out of a rejected file.
    const std::string cases[] = {
        "{ not json",
        "",
        "[1, 2]",
        "null",
        std::string(R"({"ok": {"type": "int", "value": 1}})") + '\0' + "and the rest",
        DeeplyNested(100000, R"(, "ok": {"type": "int", "value": 1})"),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 80));
        // Frees the first number, so each case is kept under the same name. The last copy stays
        // and pushes the next broken file to number 2.
        fs::remove(StoreFile() + ".unreadable-1");
        Write(StoreFile(), text);
        Reboot();
        EXPECT_FALSE(PlayerPrefs::HasKey("ok"));
        // The broken file is moved away, not copied, so its bytes exist only under the new name.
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

TEST_F(PlayerPrefsTest, EntriesThatCannotBeReadAreDroppedAndTheFileIsCopiedAside) {
    const std::string ok = R"("ok": {"type": "int", "value": 1})";
    // Each text has a good "ok" beside one fault: a bare number, a fraction or 4294967296 for an
    // int (2^32, one past what 32 bits hold), an unknown type, a number as a string, 1e300 beyond
    // the range of a float, a missing type, and a key given twice.
    const std::string cases[] = {
        "{" + ok + R"(, "K_MouseSens": 30})",
        "{" + ok + R"(, "a": {"type": "int", "value": 1.5}})",
        "{" + ok + R"(, "a": {"type": "int", "value": 4294967296}})",
        "{" + ok + R"(, "a": {"type": "bool", "value": true}})",
        "{" + ok + R"(, "a": {"type": "string", "value": 3}})",
        "{" + ok + R"(, "a": {"type": "float", "value": 1e300}})",
        "{" + ok + R"(, "bad": {"value": 2}})",
        R"({"ok": {"type": "int", "value": 0}, )" + ok + "}",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        fs::remove(StoreFile() + ".unreadable-1");
        Write(StoreFile(), text);
        Reboot();
        // In the last case the key appears first with 0 and then with 1, so this also checks that
        // the later value wins.
        EXPECT_EQ(PlayerPrefs::GetInt("ok"), 1);
        EXPECT_EQ(Read(StoreFile()), text) << "nothing is written before a save";
        EXPECT_EQ(Read(StoreFile() + ".unreadable-1"), text);
        EXPECT_TRUE(Logged("kept a copy of " + StoreFile() + " as " + StoreFile() + ".unreadable-1"));
    }
    EXPECT_TRUE(Logged(R"(the key "ok" appears twice; the later value {"type":"int","value":1} replaces the earlier)"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reboot();
    EXPECT_EQ(PlayerPrefs::GetInt("ok"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
}

TEST_F(PlayerPrefsTest, AStoreTooLargeToReadBackIsNotSavedAndTheFileStays) {
    PlayerPrefs::SetInt("kept", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(PlayerPrefs::Flush());
    const std::string before = Read(StoreFile());
    // 16u << 20 is 16777216 characters, before the JSON around them is counted.
    PlayerPrefs::SetString("huge", std::string(16u << 20, 'x'));
    // The size is refused in the call itself, unlike a failed write, so nothing is queued and the
    // Flush below has no failure to report.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(Logged("PlayerPrefs: not saved: the store would take"));
    EXPECT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(Read(StoreFile()), before);
    EXPECT_EQ(FilesInData(), std::set<std::string>{"prefs.json"});
    Reboot();
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
}

// Runs `body` in a child process as an unprivileged user (root reads every file), and gives its exit code.
int AsAnotherUser(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        // The group has to change first, because after setuid the process may no longer change it.
        // Code 90 keeps a failure here apart from the codes of the body.
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        // _exit skips the exit handlers and static destructors the child inherited, which belong
        // to the parent's test run.
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code and gives -1, which matches none of the body's
    // results.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(PlayerPrefsTest, AFileOrFolderThatMayNotBeReadIsLeftAsItIsAndNotSavedOver) {
    PlayerPrefs::SetInt("kept", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(PlayerPrefs::Flush());
    const std::string before = Read(StoreFile());
    // The child may run as another user, so both folders are opened to everyone; the lock set in
    // the loop is then the only obstacle.
    fs::permissions(fs::path(data_).parent_path(), fs::perms::all);
    fs::permissions(data_, fs::perms::all);
    for (const std::string& locked : {StoreFile(), data_}) {
        SCOPED_TRACE(locked);
        fs::permissions(locked, fs::perms::none);
        // A failed expectation in the child would not reach the parent's test result, so the
        // outcome travels as an exit code. The value 2 set there also stays in the child's memory.
        const int code = AsAnotherUser([&] {
            Reboot();
            const bool logged = Logged("PlayerPrefs: " + StoreFile() + " could not be read (");
            PlayerPrefs::SetInt("kept", 2);
            const bool saved = PlayerPrefs::Save();
            return !logged ? 1 : saved ? 2 : 0;
        });
        // Restored before the reads below, since without root the parent is locked out as well.
        fs::permissions(locked, fs::perms::owner_all);
        EXPECT_EQ(code, 0) << "1: no log line, 2: saved over it";
        EXPECT_EQ(Read(StoreFile()), before);
        EXPECT_EQ(FilesInData(), std::set<std::string>{"prefs.json"});
    }
}

TEST_F(PlayerPrefsTest, AKeyInTheFileCannotForgeALineOfTheLog) {
    // The raw string puts a backslash and an n in the file, which parsing turns into a real line
    // break; the log must escape it again when it quotes the key.
    Write(StoreFile(), R"({"x\n[error] forged": 5})");
    Reboot();
    EXPECT_TRUE(Logged(R"(the entry "x\n[error] forged" (5) is not an int)"));
    for (const LogLine& line : Debug::Captured()) EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
}

TEST_F(PlayerPrefsTest, AHandWrittenFileIsReadLeniently) {
    // The fields come in another order, one is unknown, and the float is written as a whole
    // number. The type field decides, so reading it as an int still gives the default.
    Write(StoreFile(), R"({"K_MouseSens": {"value": 30, "type": "float", "note": "set by hand"}})");
    Reboot();
    EXPECT_EQ(PlayerPrefs::GetFloat("K_MouseSens"), 30.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("K_MouseSens", -1), -1);
}

TEST_F(PlayerPrefsTest, ValuesThatCannotBeWrittenAreRefused) {
    // JSON has no notation for NaN or infinity, so they are refused when set and not at the save,
    // which must still succeed for the good key.
    PlayerPrefs::SetFloat("nan", std::nanf(""));
    PlayerPrefs::SetFloat("inf", std::numeric_limits<float>::infinity());
    // The bytes ff and fe never occur in UTF-8, and c3 in the next key opens a two-byte character
    // that is cut off.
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
