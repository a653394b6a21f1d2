/*
 * Runs the hotel executable on short scripts and checks its exit code together with what it wrote
 * to standard error. Code 0 means the run passed, 1 that an expectation failed while it ran, and 2
 * that the arguments or the script were refused. In the fixture, WriteScript puts the text in a
 * file and Hotel starts the program on it, waits and hands back both results. The ScriptTest cases
 * need no process: they call the script parser directly.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "EngineTest.h"
#include "hotel/Script.h"

extern char** environ;

namespace engine::testing {
namespace {

// The code starts at -1, which stands for a program that could not be started or was ended by a
// signal, so neither is mistaken for one of the exit codes 0, 1 and 2.
struct HotelRun {
    int code = -1;
    std::string output;
};

class RunnerTest : public EngineTest {
protected:
    // The file is named script.txt whatever the test, which lets messages be matched as
    // "script.txt:3: ...". The temporary stream closes at the end of its statement, so the text is
    // on disk before the program opens it.
    std::string WriteScript(const std::string& text) {
        const std::string path = TempDir("run") + "/script.txt";
        std::ofstream(path) << text;
        return path;
    }

    // Runs the real program without a shell, its standard error collected in a file.
    HotelRun Hotel(std::vector<std::string> args) {
        const std::string out = TempDir("out") + "/stderr.txt";
        std::vector<std::string> all = {HOTEL_EXECUTABLE, "--assets", TestAssets() + "/Runner", "--data-dir",
                                        TempDir("save")};
        // The test's own arguments go last. The case that passes a second --assets relies on it
        // taking the place of the one given above.
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // The pointers refer to the strings in `all`, so they are taken after the insert, which
        // may move them; nothing may be added to `all` from here on.
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        HotelRun run;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return run;
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        // Reading the file has to wait for the child to end, or the output could be cut short.
        waitpid(pid, &status, 0);
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        run.output = text.str();
        return run;
    }
};

TEST_F(RunnerTest, AScriptThatPassesExitsZero) {
    // This script is expected to fail at its last line: nothing in it has asked for the scene
    // Nowhere, so the log entry does not turn up within the half second allowed.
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
    // Loading a scene that does not exist is logged and the script goes on. The quit ends the run
    // with 0 before the last line, which could not pass, is reached.
    const HotelRun passing = Hotel({"--script", WriteScript("expect-scene First\nload-scene Nowhere\n"
                                                            "expect-log \"Scene 'Nowhere' couldn't be loaded\" 1\n"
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
    EXPECT_EQ(Hotel({"--script", WriteScript("expect-active Lamp/Bulb true\nexpect-active Lamp true 0.5\n")}).code, 0);
    // The number at the end is how many seconds the state may take to come about. The bulb stays
    // active, so the wait of 0.2 runs out and the message gives the state that was found.
    const HotelRun inactive = Hotel({"--script", WriteScript("expect-active Lamp/Bulb false 0.2\n")});
    EXPECT_EQ(inactive.code, 1);
    EXPECT_NE(inactive.output.find("script.txt:1: expect-active failed: \"Lamp/Bulb\" is active"), std::string::npos)
        << inactive.output;
    // An object that is not there fails with a message of its own rather than passing for an
    // inactive one.
    const HotelRun missing = Hotel({"--script", WriteScript("expect-active Lamp/Shade true\n")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.output.find("no object at \"Lamp/Shade\""), std::string::npos) << missing.output;
}

// The walking scene: a guest at the origin, a wall across the way at z = 6, a sign placed from a
// template and the walker's control template with its label.
TEST_F(RunnerTest, WalkToSteersTheGuestAndStopsThereButNotThroughAWall) {
    // The arguments are x, y, z and a time limit in seconds. The guest is accepted at the same
    // spot for a height of 5 and of 0, so height does not count towards arriving. The limit of 0
    // on the seventh line leaves no time to walk: the guest must still stand there after the
    // one-second wait.
    const std::string walks =
        "load-scene Walk\nexpect-scene Walk 1\nframes 3\n"
        "walk-to 3 0 3\nwalk-to -3 5 -2 5\n"
        "wait 1\nwalk-to -3 0 -2 0  # no drift once the stick is let go\n"
        "walk-to 0 0 4\n";
    const HotelRun run = Hotel({"--script", WriteScript(walks + "quit\n")});
    EXPECT_EQ(run.code, 0) << run.output;
    const HotelRun wall = Hotel({"--script", WriteScript(walks + "walk-to 0 0 9 2\n")});
    EXPECT_EQ(wall.code, 1);
    EXPECT_NE(wall.output.find("script.txt:9: walk-to failed: the guest stands at "), std::string::npos) << wall.output;
    EXPECT_NE(wall.output.find("m from (0.00, 0.00, 9.00)"), std::string::npos) << wall.output;
    // No scene is loaded here, so the run stays in the first scene, which has no guest to steer.
    const HotelRun nobody = Hotel({"--script", WriteScript("walk-to 1 0 1 0.2\n")});
    EXPECT_EQ(nobody.code, 1);
    EXPECT_NE(nobody.output.find("no active object is tagged \"Player\""), std::string::npos) << nobody.output;
}

TEST_F(RunnerTest, ExpectTextReadsShownLabelsInsideTemplates) {
    const std::string start = "load-scene Walk\nexpect-scene Walk 1\n";
    // A part of the label is enough: "upstairs" matches "Room 5, upstairs".
    const HotelRun run = Hotel({"--script", WriteScript(start + "expect-text Sign/Board/Label upstairs\n"
                                                                "expect-text Controller/Hint \"Press E\" 0.5\n")});
    EXPECT_EQ(run.code, 0) << run.output;
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"expect-text Sign/Board/Label downstairs 0.2",
         "\"Sign/Board/Label\" shows \"Room 5, upstairs\", not \"downstairs\""},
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

TEST_F(RunnerTest, BadArgumentsAndBadScriptsExitTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const std::string badScript = WriteScript("frames 1\njump 3\n");
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"--seconds", "soon"}, "--seconds needs a number of seconds"},
        {{"--script"}, "--script needs a value"},
        {{"--script", badScript}, "script.txt:2: unknown command \"jump\""},
        {{"--script", "/nonexistent/script.txt"}, "cannot be read"},
        {{"--assets", "/nonexistent"}, "no build list"},
    };
    for (const Case& c : cases) {
        const HotelRun run = Hotel(c.args);
        EXPECT_EQ(run.code, 2) << c.message;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

// With no script there is nothing to fail, and reaching the time limit is a normal end.
TEST_F(RunnerTest, SecondsEndARunWithoutAScript) { EXPECT_EQ(Hotel({"--seconds", "0.5"}).code, 0); }

TEST(ScriptTest, LinesSplitOnBlanksWithQuotedArgumentsAndComments) {
    EXPECT_EQ(hotel::SplitScriptLine(R"(load-scene "JumpScare 1"  # the second one)", 1, "s"),
              (std::vector<std::string>{"load-scene", "JumpScare 1"}));
    // A # starts a comment outside quotes only; inside them it is plain text.
    EXPECT_EQ(hotel::SplitScriptLine(R"(expect-log "a # in quotes" 2)", 1, "s"),
              (std::vector<std::string>{"expect-log", "a # in quotes", "2"}));
    // Empty quotes still make an argument, so the command gets two parts and not one.
    EXPECT_EQ(hotel::SplitScriptLine(R"(expect-log "")", 1, "s"), (std::vector<std::string>{"expect-log", ""}));
    // Within quotes a backslash keeps the next quote or backslash as text: \" becomes " and \\1
    // becomes \1.
    EXPECT_EQ(hotel::SplitScriptLine(R"(set-pref k string "{\"a\": \\1}")", 1, "s"),
              (std::vector<std::string>{"set-pref", "k", "string", R"({"a": \1})"}));
    EXPECT_THROW(hotel::SplitScriptLine(R"(expect-log "open)", 4, "s"), hotel::ScriptError);
}

TEST(ScriptTest, EachCommandIsCheckedWhenTheScriptIsRead) {
    // Covers missing and surplus arguments, words where a number or a truth value belongs, and
    // unknown commands, keys and axes. Parse has to throw for each without a scene or a running
    // engine to check against.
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
                         "expect-text Lamp on soon"};
    for (const char* line : bad) EXPECT_THROW(hotel::Script::Parse(line, "s"), hotel::ScriptError) << line;
    // The comment and the blank line leave no command behind, so four lines give two.
    EXPECT_EQ(hotel::Script::Parse("wait 1\n# c\n\nset-pref name string \"a b\"\n", "s").commands.size(), 2u);
}

}  // namespace
}  // namespace engine::testing
