/*
 * Tests the command-line runner from outside and its script reader from inside. The fixture writes
 * a script to a file, starts the real program on it and checks the exit code and the messages: 0
 * for a run that passed, 1 for a script command that failed while running, 2 for arguments,
 * scripts or assets refused at the start. The help and version tests call the runner within the
 * test process and capture standard output. The last tests call the script language directly, with
 * no program or scene.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "Core/Application.h"
#include "EngineTest.h"
#include "ProgramRun.h"
#include "hotel/DataFolderLock.h"
#include "hotel/Runner.h"
#include "hotel/Script.h"
#include "hotel/ScriptLanguage.h"

namespace engine::testing {
namespace {

using HotelRun = ProgramRun;

// Messages are matched on "script.txt:" and a line number, so a line added to or taken from a
// test's script text shifts the numbers expected below it.
class RunnerTest : public EngineTest {
protected:
    std::string WriteScript(const std::string& text) {
        std::string path = TempDir("run") + "/script.txt";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is handed to the program.
        std::ofstream(path) << text;
        return path;
    }

    // Runs the real program on the runner's own assets, its standard error collected in a file.
    HotelRun Hotel(std::vector<std::string> args) {
        std::vector<std::string> all = {HOTEL_EXECUTABLE, "--assets",
                                        std::string(HOTEL_TESTS_DIR) + "/apps/hotel/Assets", "--data-dir",
                                        TempDir("save")};
        // The test's arguments come after the defaults. A test that gives its own --assets or
        // --data-dir therefore repeats the option, and relies on the later value being the one
        // used.
        all.insert(all.end(), args.begin(), args.end());
        return RunProgram(all, TempDir("out") + "/stderr.txt");
    }
};

TEST_F(RunnerTest, AScriptThatPassesExitsZero) {
    // The first script goes through the scene, input and time commands and ends by waiting 0.5 s
    // for a log line that none of its commands brings about, so its code is 1. The second one
    // exits 0 because quit ends the script at once: the line after it names a scene that could not
    // be active.
    const HotelRun run = Hotel({"--script", WriteScript("# starts in the first scene of the build list\n"
                                                        "expect-scene First\n"
                                                        "frames 2\n"
                                                        "press E\n"
                                                        "hold LeftShift 0.2\n"
                                                        "axis Horizontal 1 0.1\n"
                                                        "load-scene \"Second\"\n"
                                                        "expect-scene Second 1\n"
                                                        "expect-log \"Scene 'Nowhere'\" 0.5  # not yet\n")});
    EXPECT_EQ(run.code, 1) << run.output;
    const HotelRun passing = Hotel({"--script", WriteScript("expect-scene First\nload-scene Second\n"
                                                            "expect-scene Second 1\n"
                                                            "wait 0.5\nquit\nexpect-scene Never\n")});
    EXPECT_EQ(passing.code, 0) << passing.output;
}

TEST_F(RunnerTest, AFailingExpectationExitsOneNamingItsLine) {
    const HotelRun run = Hotel({"--script", WriteScript("frames 1\n\nexpect-scene Second 0.5\n")});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.output.find("script.txt:3: expect-scene failed: expected the scene \"Second\", the active scene is "
                              "\"First\""),
              std::string::npos)
        << run.output;
}

TEST_F(RunnerTest, AnObjectsActiveStateIsExpectedByItsPath) {
    // The number after the state is how long, in seconds, the expectation may take to come true;
    // without it the command has no extra time. The failing runs below tell an object in the wrong
    // state from a path that leads to no object.
    EXPECT_EQ(Hotel({"--script", WriteScript("expect-active Lamp/Bulb true\nexpect-active Lamp true 0.5\n")}).code, 0);
    const HotelRun inactive = Hotel({"--script", WriteScript("expect-active Lamp/Bulb false 0.2\n")});
    EXPECT_EQ(inactive.code, 1);
    EXPECT_NE(inactive.output.find("script.txt:1: expect-active failed: \"Lamp/Bulb\" is active"), std::string::npos)
        << inactive.output;
    const HotelRun missing = Hotel({"--script", WriteScript("expect-active Lamp/Shade true\n")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.output.find("no object at \"Lamp/Shade\""), std::string::npos) << missing.output;
}

// The walking scene: a guest at the origin, a wall across the way at z = 6, a sign placed from a
// template and the walker's control template with its label.
TEST_F(RunnerTest, WalkToSteersTheGuestAndStopsThereButNotThroughAWall) {
    const std::string walks =
        "load-scene Walk\nexpect-scene Walk 1\nframes 3\n"
        "walk-to 3 0 3\nwalk-to -3 5 -2 5\n"
        "wait 1\nwalk-to -3 0 -2 0  # no drift once the stick is let go\n"
        "walk-to 0 0 4\n";
    const HotelRun run = Hotel({"--script", WriteScript(walks + "quit\n")});
    EXPECT_EQ(run.code, 0) << run.output;
    // The target at z = 9 lies behind the wall at z = 6, so the 2 seconds run out and the failure
    // gives the guest's position and the distance left.
    const HotelRun wall = Hotel({"--script", WriteScript(walks + "walk-to 0 0 9 2\n")});
    EXPECT_EQ(wall.code, 1);
    EXPECT_NE(wall.output.find("script.txt:9: walk-to failed: the guest stands at "), std::string::npos) << wall.output;
    EXPECT_NE(wall.output.find("m from (0.00, 0.00, 9.00)"), std::string::npos) << wall.output;
    // The first scene is still the active one here, and it has no guest to steer.
    const HotelRun nobody = Hotel({"--script", WriteScript("walk-to 1 0 1 0.2\n")});
    EXPECT_EQ(nobody.code, 1);
    EXPECT_NE(nobody.output.find("no active object is tagged \"Player\""), std::string::npos) << nobody.output;
}

TEST_F(RunnerTest, ExpectTextReadsShownLabelsInsideTemplates) {
    const std::string start = "load-scene Walk\nexpect-scene Walk 1\n";
    // The label reads "Room 5, upstairs", so the expected text need only be a part of what is
    // shown.
    const HotelRun run = Hotel({"--script", WriteScript(start + "expect-text Sign/Board/Label upstairs\n"
                                                                "expect-text Controller/Hint \"Press E\" 0.5\n")});
    EXPECT_EQ(run.code, 0) << run.output;
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"expect-text Sign/Board/Label downstairs 0.2",
         R"("Sign/Board/Label" shows "Room 5, upstairs", not "downstairs")"},
        {"expect-text Sign/Hidden Staff", "\"Sign/Hidden\" is not shown"},
        {"expect-text Sign/Plain x", "\"Sign/Plain\" has no text label"},
        {"expect-text Sign/Door x 0.1", "no object at \"Sign/Door\""},
    };
    for (const Case& c : cases) {
        const HotelRun failed = Hotel({"--script", WriteScript(start + c.line + "\n")});
        EXPECT_EQ(failed.code, 1) << c.line;
        EXPECT_NE(failed.output.find(std::string("script.txt:3: expect-text failed: ") + c.message), std::string::npos)
            << failed.output;
    }
}

// Everything here must be refused before the run begins, hence code 2 and not the 1 of a command
// that fails while running.
TEST_F(RunnerTest, BadArgumentsAndBadScriptsExitTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const std::string badScript = WriteScript("frames 1\njump 3\n");
    const std::string largeScript = TempDir("large") + "/script.txt";
    std::ofstream(largeScript) << "frames 1\n";
    // One byte over the limit, 1048577 in all. The file opens with a valid command and is filled
    // up with zero bytes, so the size has to be what is reported.
    std::filesystem::resize_file(largeScript, hotel::Script::kMaxFileBytes + 1);
    const std::string strayScene = TempDir("stray") + "/script.txt";
    std::ofstream(strayScene) << "load-scene First\nframes 1\nload-scene Nowhere\n";
    // Options are given both as two arguments and joined by an equals sign, since both forms must
    // be checked alike. The sizes cover a missing side, zero, a negative side, trailing letters
    // and a side that is too large.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"--seconds", "soon"}, "--seconds needs a number of seconds"},
        {{"--seconds", "inf"}, "--seconds needs a number of seconds"},
        {{"--script"}, "--script needs a value"},
        {{"--script", badScript}, "script.txt:2: unknown command \"jump\""},
        {{"--script", strayScene}, "script.txt:3: the scene \"Nowhere\" is not in the build list"},
        {{"--script", "/nonexistent/script.txt"}, "cannot be read"},
        {{"--script", largeScript}, "script.txt: larger than 1048576 bytes"},
        {{"--assets", "/nonexistent"}, "no build list"},
        {{"--headless", "--window"}, "--headless and --window exclude each other"},
        {{"--headless", "--screenshot", "frame.png"}, "--screenshot needs a picture"},
        {{"--headless", "--fullscreen"}, "--fullscreen needs a window"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--seconds=soon"}, "--seconds needs a number of seconds, not \"soon\""},
        {{"--log="}, "--log needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--size=1280"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "1280"}, "--size needs WIDTHxHEIGHT in pixels"},
        {{"--size", "0x720"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "720x-1280"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "1280x720px"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "99999x720"}, "--size needs WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
        const HotelRun run = Hotel(c.args);
        EXPECT_EQ(run.code, 2) << c.message;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST_F(RunnerTest, ABrokenFirstSceneOrABuildListOutsideTheAssetsExitsTwoNamingTheFileAndField) {
    const std::string assets = TempDir("assets");
    std::filesystem::create_directories(assets + "/Scenes");
    std::filesystem::create_directories(assets + "/Prefabs");
    // The template exists, so the number given as the override's path is the only thing wrong with
    // the scene.
    std::ofstream(assets + "/Prefabs/Plain.json") << R"({"name": "Plain"})";
    std::ofstream(assets + "/Scenes/Bad.json") << R"({"objects": [{"template": "Plain", "overrides": [{"path": 5}]}]})";
    std::ofstream(assets + "/build.json") << R"({"scenes": ["Bad"]})";
    const HotelRun bad = Hotel({"--assets", assets, "--seconds", "0.1"});
    EXPECT_EQ(bad.code, 2) << bad.output;
    EXPECT_NE(bad.output.find(R"(Bad.json: object "Plain", field "path": expected a text)"), std::string::npos)
        << bad.output;
    // Seen from the Scenes folder this name leads back to the Bad.json that exists, so the refusal
    // must rest on the name itself and not on a missing file.
    std::ofstream(assets + "/build.json") << R"({"scenes": ["../Scenes/Bad"]})";
    const HotelRun outside = Hotel({"--assets", assets, "--seconds", "0.1"});
    EXPECT_EQ(outside.code, 2) << outside.output;
    EXPECT_NE(outside.output.find(R"(the scene name "../Scenes/Bad" is not a valid asset name)"), std::string::npos)
        << outside.output;
}

TEST_F(RunnerTest, AScriptFolderIsRefusedAndAFailedSaveIsAFailure) {
    const HotelRun folder = Hotel({"--script", TempDir("scripts")});
    EXPECT_EQ(folder.code, 2);
    EXPECT_NE(folder.output.find("not a file"), std::string::npos) << folder.output;
    // A folder where the temporary file goes makes every save fail.
    const std::string data = TempDir("data-dir");
    // The folder is given something inside it, so it cannot be removed as an empty one to make way
    // for the file.
    std::filesystem::create_directories(data + "/prefs.json.tmp/inside");
    const HotelRun save = Hotel({"--data-dir", data, "--script", WriteScript("set-pref volume float 0.5\n")});
    EXPECT_EQ(save.code, 1) << save.output;
    EXPECT_NE(save.output.find("script.txt:1: set-pref failed: the preference store could not be saved"),
              std::string::npos)
        << save.output;
    // The byte ff is not allowed anywhere in UTF-8, and c3 opens a two-byte character that the
    // closing quote cuts short. One stands in a key and the other in a value. Both scripts are
    // read without complaint and fail only when the command runs, hence code 1.
    for (const char* refused : {"set-pref \"key \xff\" int 1\n", "set-pref name string \"text \xc3\"\n"}) {
        const HotelRun run = Hotel({"--script", WriteScript(refused)});
        EXPECT_EQ(run.code, 1) << run.output;
        EXPECT_NE(run.output.find("script.txt:1: set-pref failed: the store refused the value"), std::string::npos)
            << run.output;
    }
}

TEST_F(RunnerTest, ASecondRunOnADataFolderInUseExitsTwo) {
    const std::string data = TempDir("shared");
    {
        // The test process itself holds the folder while the program tries to use it. The lock
        // lives in this block, so it is released before the last run, which must then succeed on
        // the same folder.
        hotel::DataFolderLock running;
        ASSERT_EQ(running.Acquire(data), "");
        const HotelRun second = Hotel({"--data-dir", data, "--seconds", "0.1"});
        EXPECT_EQ(second.code, 2);
        EXPECT_NE(second.output.find("the data folder is in use: " + data), std::string::npos) << second.output;
    }
    EXPECT_EQ(Hotel({"--data-dir", data, "--seconds", "0.1"}).code, 0) << "the hold ends with its run";
}

TEST_F(RunnerTest, SecondsEndARunWithoutAScript) {
    // The same limit in both spellings; with no script to end the run, the time limit is what ends
    // it.
    EXPECT_EQ(Hotel({"--headless", "--seconds", "0.5"}).code, 0);
    EXPECT_EQ(Hotel({"--headless", "--seconds=0.5"}).code, 0);
}

// --quiet leaves standard error to the runner's own messages; --log starts its file afresh, so it
// holds only the run that wrote it. The walking scene's camera logs a warning when it loads.
TEST_F(RunnerTest, QuietKeepsTheLogOffStandardErrorAndEachRunStartsItsLogFile) {
    // Both runs write to this one file and both load the scene that logs the warning, so a file
    // that was added to instead of started afresh would hold it twice.
    const std::string log = TempDir("log") + "/engine.log";
    const std::string warning = "has no controller";
    const HotelRun loud = Hotel({"--log", log, "--script", WriteScript("load-scene Walk\nframes 3\n")});
    ASSERT_EQ(loud.code, 0) << loud.output;
    EXPECT_NE(loud.output.find(warning), std::string::npos) << loud.output;
    // The last line fails on purpose, as Walk is the active scene by then: the failure is the
    // runner's own message and must reach standard error although the engine's log does not.
    const HotelRun quiet =
        Hotel({"--quiet", "--log=" + log, "--script", WriteScript("load-scene Walk\nframes 3\nexpect-scene First\n")});
    EXPECT_EQ(quiet.code, 1);
    EXPECT_EQ(quiet.output.find(warning), std::string::npos) << quiet.output;
    EXPECT_NE(quiet.output.find("script.txt:3: expect-scene failed"), std::string::npos) << quiet.output;
    std::ifstream in(log);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(written.find(warning), std::string::npos) << written;
    // The first and the last place of the warning are the same only if it occurs once.
    EXPECT_EQ(written.find(warning), written.rfind(warning)) << "one run's lines:\n" << written;
    EXPECT_NE(written.find("script.txt:3: expect-scene failed"), std::string::npos) << written;
}

TEST_F(RunnerTest, AHeadlessRunTakesNoScreenshot) {
    // Neither --headless nor --window is given, and the run counts as headless. The command is
    // refused when it is reached, with code 1, whereas the --screenshot option together with
    // --headless is refused at the start with code 2.
    const HotelRun run = Hotel({"--script", WriteScript("frames 2\nscreenshot frame.png\n")});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.output.find("script.txt:2: screenshot failed: a headless run draws no picture"), std::string::npos)
        << run.output;
}

// The width and height of a PNG file, or nothing when it is not one.
std::optional<std::pair<int, int>> PngSize(const std::string& path) {
    // A PNG file begins with 8 signature bytes, then the header chunk's length and type at 8 and
    // 12, its width at 16 and its height at 20, so 24 bytes are enough. A file that is missing or
    // shorter leaves fewer bytes read and gives nothing.
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (in.gcount() != sizeof header || std::string(reinterpret_cast<char*>(header) + 1, 3) != "PNG") return {};
    // PNG stores numbers with the highest byte first: 720 is 00 00 02 d0, which gives 2 * 256 +
    // 208, and 1280 is 00 00 05 00, which gives 5 * 256.
    auto big = [&](int at) {
        return int(header[at]) << 24 | int(header[at + 1]) << 16 | header[at + 2] << 8 | header[at + 3];
    };
    return std::pair{big(16), big(20)};
}

// The script's screenshot is the frame its commands led to; --screenshot the last one of the run;
// --size shapes the window.
TEST_F(RunnerTest, ScreenshotsAreWrittenAsPngFilesOfTheWindowsSize) {
    // The final 0 keeps a video driver that is already set in the environment; the offscreen one
    // is chosen only when there is no display and no such setting.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::string folder = TempDir("pictures");
    const HotelRun run = Hotel({"--screenshot", folder + "/last.png", "--size", "720x1280", "--script",
                                WriteScript("frames 3\nscreenshot " + folder + "/third.png\nframes 2\n")});
    // Only this one refusal skips the test. A run that fails for another reason goes on to the
    // assertion below and fails there.
    if (run.code == 2 && run.output.find("--screenshot needs a display") != std::string::npos)
        GTEST_SKIP() << "neither a display nor SDL's offscreen driver gives an OpenGL context";
    ASSERT_EQ(run.code, 0) << run.output;
    // The size is upright, so width and height swapped would show. The extra parentheses keep the
    // macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(PngSize(folder + "/third.png"), (std::pair{720, 1280}));
    EXPECT_EQ(PngSize(folder + "/last.png"), (std::pair{720, 1280}));
}

// This needs no scene and no child process: the runner is called here, and each call's standard
// output is captured and compared.
TEST(RunnerHelpTest, HelpListsTheOptionsTheScriptCommandsAndTheExitCodesAndVersionNamesTheGame) {
    for (const char* help : {"--help", "-h"}) {
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(hotel::Runner::Run({help}), 0);
        const std::string text = ::testing::internal::GetCapturedStdout();
        for (const char* option : {"--headless", "--window", "--fullscreen", "--size WxH", "--screenshot FILE",
                                   "--script FILE", "--seconds N", "--data-dir DIR", "--config-url URL", "--log FILE",
                                   "--quiet", "--assets DIR", "--narrate", "--version", "--help"}) {
            // The line break and two blanks before the option, and the blank after it, match the
            // start of its own entry in the list; a mention inside another option's description
            // would not count.
            EXPECT_NE(text.find("\n  " + std::string(option) + " "), std::string::npos) << option;
        }
        // The commands are taken from the language itself, so a new one is checked here without a
        // change to the test, while the options above are a list to keep up by hand.
        for (const hotel::CommandDescription& c : hotel::ScriptLanguage::Commands()) {
            EXPECT_NE(text.find("\n  " + c.Usage()), std::string::npos) << c.Usage();
        }
        for (const char* code : {"\n  0  ", "\n  1  ", "\n  2  "}) EXPECT_NE(text.find(code), std::string::npos);
    }
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(hotel::Runner::Run({"--version", "--assets", HOTEL_ASSETS_DIR}), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Hotel Nights " + Application::version() + "\n");
}

// The README's table of commands is the language's own: a command added, changed or dropped shows
// there, and the failure prints the table to paste.
TEST(ScriptTest, TheReadmesTableOfCommandsIsTheLanguages) {
    // The README is looked for one folder above the tests.
    std::ifstream in(std::string(HOTEL_TESTS_DIR) + "/../README.md");
    const std::string readme{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string table = hotel::ScriptLanguage::MarkdownTable();
    // The table is found by its heading row, so rewording that row in the README stops the test
    // here.
    const std::size_t start = readme.find("| command | what it does |");
    ASSERT_NE(start, std::string::npos);
    // The piece runs from the heading row through the first of the two line breaks after the
    // table: with the heading at 100 and the blank line found at 500, it is 401 characters long
    // and ends in one line break. If no blank line follows, the unsigned sum wraps round to a very
    // large length and the piece reaches to the end of the file.
    EXPECT_EQ(readme.substr(start, readme.find("\n\n", start) + 1 - start), table) << "the README's table:\n" << table;
}

TEST(ScriptTest, LinesSplitOnBlanksWithQuotedArgumentsAndComments) {
    // Quotes keep a blank inside one argument, and the mark that starts a comment counts only
    // outside them. The quotes themselves are dropped.
    EXPECT_EQ(hotel::SplitScriptLine(R"(load-scene "JumpScare 1"  # the second one)", 1, "s"),
              (std::vector<std::string>{"load-scene", "JumpScare 1"}));
    EXPECT_EQ(hotel::SplitScriptLine(R"(expect-log "a # in quotes" 2)", 1, "s"),
              (std::vector<std::string>{"expect-log", "a # in quotes", "2"}));
    // An empty pair of quotes is still an argument, so the command gets two words and not one.
    EXPECT_EQ(hotel::SplitScriptLine(R"(expect-log "")", 1, "s"), (std::vector<std::string>{"expect-log", ""}));
    EXPECT_EQ(hotel::SplitScriptLine(R"(set-pref k string "{\"a\": \\1}")", 1, "s"),
              (std::vector<std::string>{"set-pref", "k", "string", R"({"a": \1})"}));
    // A quote left open is an error and is not closed silently at the end of the line.
    EXPECT_THROW(hotel::SplitScriptLine(R"(expect-log "open)", 4, "s"), hotel::ScriptError);
}

TEST(ScriptTest, EachCommandIsCheckedWhenTheScriptIsRead) {
    // These lines fail in reading alone, with nothing run. They cover missing, extra and unknown
    // words, and numbers that are no number, not finite, negative, not whole or too large for
    // their type: 2147483648 is one more than the largest 32-bit int, and 1e39 is above the
    // largest float, about 3.4e38.
    const char* bad[] = {"wait",
                         "wait soon",
                         "press Q",
                         "axis Sideways 1 1",
                         "set-pref k bool 1",
                         "set-pref k int many",
                         "expect-scene A b",
                         "teleport 1 2",
                         "quit now",
                         "expect-active Lamp maybe",
                         "expect-active Lamp true soon",
                         "walk-to 1 2",
                         "walk-to 1 2 north",
                         "walk-to 1 2 3 soon",
                         "expect-text Lamp",
                         "expect-text Lamp on soon",
                         "wait nan",
                         "wait inf",
                         "wait -1",
                         "hold E nan",
                         "expect-log X nan",
                         "expect-scene A inf",
                         "frames 1e30",
                         "frames 3.7",
                         "frames -1",
                         "set-pref k int 1e20",
                         "set-pref k int 3.7",
                         "set-pref k int 2147483648",
                         "set-pref k float 1e39",
                         "set-pref k float nan",
                         "teleport nan 0 0",
                         "look inf 0",
                         "axis Vertical 1 nan",
                         "teleport 1e39 0 0",
                         "face 0 -1e39 0",
                         "walk-to 0 0 1e39",
                         "look 1e39 0",
                         "axis Horizontal 1e39 1",
                         "touch-drag 0 0 1e39 0 1"};
    for (const char* line : bad) EXPECT_THROW(hotel::Script::Parse(line, "s"), hotel::ScriptError) << line;
    // Four lines but two commands, as the comment and the empty line add none.
    EXPECT_EQ(hotel::Script::Parse("wait 1\n# c\n\nset-pref name string \"a b\"\n", "s").commands.size(), 2u);
    // The other side of the limits above: both ends of the 32-bit int range are accepted, and so
    // is a float with a sign and an exponent, -0.5e3 being -500.
    EXPECT_EQ(hotel::Script::Parse("frames 2147483647\nset-pref k int -2147483648\nset-pref k float -0.5e3\n", "s")
                  .commands.size(),
              3u);
}

}  // namespace
}  // namespace engine::testing
