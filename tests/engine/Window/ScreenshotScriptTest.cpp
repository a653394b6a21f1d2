// The game as a player meets it: scripts in screens/ drive the real runner in a hidden window to
// the moments that must show on screen, and each picture is judged by its pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "ConfigServer.h"
#include "EngineTest.h"
#include "Picture.h"
#include "ProgramRun.h"
#include "Window/Window.h"

namespace engine::testing {
namespace {

// Measures how far a colour is from grey: 0 when the three channels match, more for a stronger
// tint. (200, 190, 170) gives 30, which Letter still accepts and Steel does not.
int Spread(int r, int g, int b) { return std::max({r, g, b}) - std::min({r, g, b}); }
// The letters of a prompt: near white.
bool Letter(int r, int g, int b) { return Picture::Luma(r, g, b) > 170.0f && Spread(r, g, b) < 50; }
// A steel blade catching the light: grey, not dark.
bool Steel(int r, int g, int b) { return Picture::Luma(r, g, b) > 45.0f && Spread(r, g, b) < 28; }
// The host's burgundy coat and red cap.
bool Coat(int r, int g, int b) { return r > 25 && r > 3 * g && r > 2 * b; }

class ScreenshotScriptTest : public EngineTest {
protected:
    // Runs screens/NAME.txt headless with a hidden window at 1280 x 720 and reads its pictures, rows
    // from the top.
    std::map<std::string, Picture> Play(const std::string& name) {
        // The last argument 0 keeps a driver the environment already names, so offscreen is just
        // the default where there is no display.
        if (!Window::DisplayAvailable()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        const std::string out = TempDir("shots-" + name);
        std::ifstream in(std::string(HOTEL_TESTS_DIR) + "/engine/Window/screens/" + name + ".txt");
        std::stringstream text;
        text << in.rdbuf();
        // Each "screenshot OUT/NAME.png" writes into the test's folder.
        std::string script;
        std::vector<std::string> shots;
        for (std::string line; std::getline(text, line);) {
            const std::string command = "screenshot OUT/";
            if (line.rfind(command, 0) == 0) {
                // Keeps what stands between the prefix and the four characters of .png:
                // "screenshot OUT/host-far.png" has 27 characters, and less 15 and 4 that leaves
                // the 8 of host-far. The line must end exactly in .png, with no trailing blanks.
                shots.push_back(line.substr(command.size(), line.size() - command.size() - 4));
                line = "screenshot " + out + "/" + shots.back() + ".png";
            }
            script += line + "\n";
        }
        const std::string path = out + "/script.txt";
        // The unnamed stream closes at the end of this statement, so the whole script is written
        // before the program starts.
        std::ofstream(path) << script;
        const ProgramRun run =
            RunProgram({HOTEL_EXECUTABLE, "--script", path, "--screenshot", out + "/last.png", "--size", "1280x720",
                        "--data-dir", TempDir("save-" + name), "--config-url", kClosedConfigUrl},
                       out + "/stderr.txt");
        // Exit code 2 counts as a skip when this message comes with it; any other failure goes on
        // to the check of the code below.
        if (run.code == 2 && run.output.find("--screenshot needs a display") != std::string::npos) {
            skipped_ = true;
            return {};
        }
        EXPECT_EQ(run.code, 0) << run.output;
        std::map<std::string, Picture> pictures;
        for (const std::string& shot : shots) {
            // A picture that cannot be read stays in the map as an empty one and fails the test,
            // while the remaining shots are still read.
            Picture& s = pictures[shot] = Picture::ReadPng(out + "/" + shot + ".png");
            if (s.rgba.empty()) {
                ADD_FAILURE() << "no picture " << shot;
                continue;
            }
            EXPECT_EQ(s.width, 1280);
            EXPECT_EQ(s.height, 720);
        }
        return pictures;
    }

    // Carries the skip from Play, which returns a value and so cannot use GTEST_SKIP itself, to
    // PLAY in the test body.
    bool skipped_ = false;
};

// A macro, because the skip and the return have to leave the test body itself. Returning on a
// failure keeps the tests from judging empty pictures.
#define PLAY(pictures, name)                                                               \
    const auto pictures = Play(name);                                                      \
    if (skipped_) GTEST_SKIP() << "neither a display nor SDL's offscreen driver gives GL"; \
    if (HasFailure()) return

// Each view turns towards the prompt's own point, so the letter stands in the middle of the picture.
TEST_F(ScreenshotScriptTest, AnEPromptShowsAtTheHostAndAtADoorOnlyWhenCloseEnough) {
    PLAY(shots, "prompts");
    // The areas are x, y, width and height in pixels: columns 600 to 680 here, around the centre
    // column 640.
    auto atHost = [&](const std::string& shot) { return shots.at(shot).Count(600, 330, 80, 70, Letter); };
    auto atDoor = [&](const std::string& shot) { return shots.at(shot).Count(590, 310, 100, 90, Letter); };
    EXPECT_LT(atHost("host-far"), 10) << "no prompt from the lobby";
    EXPECT_GT(atHost("host-prompt"), 120) << "the E stands over the desk";
    EXPECT_LT(atDoor("door-far"), 10) << "no prompt from across the lobby";
    EXPECT_GT(atDoor("door-prompt"), 300) << "the E stands at door 1";
}

TEST_F(ScreenshotScriptTest, TheHostStandsBehindHisDeskInTheLobby) {
    PLAY(shots, "prompts");
    const Picture& lobby = shots.at("host-far");
    EXPECT_GT(lobby.Count(610, 320, 60, 90, Coat), 150) << "his coat and cap in the middle of the view";
    // Same size and rows, 310 pixels further left: a red tint over the whole view would pass the
    // check above but fail this one.
    EXPECT_LT(lobby.Count(300, 320, 60, 90, Coat), 10) << "and the wall beside him holds no such red";
}

TEST_F(ScreenshotScriptTest, TheKnifeHangsOnTheWallAndThenIsInTheHand) {
    PLAY(shots, "knife");
    // The two areas do not overlap, so the pair of pictures shows the steel leaving the middle of
    // the view and turning up at the lower right.
    auto onWall = [&](const std::string& shot) { return shots.at(shot).Count(560, 335, 160, 45, Steel); };
    auto inHand = [&](const std::string& shot) { return shots.at(shot).Count(830, 390, 115, 115, Steel); };
    EXPECT_GT(onWall("knife-wall"), 60) << "the blade on the wall, in the middle of the view";
    EXPECT_LT(inHand("knife-wall"), 30);
    EXPECT_LT(onWall("knife-hand"), 15) << "taken from the wall";
    EXPECT_GT(inHand("knife-hand"), 300) << "its blade rises from the guest's right hand";
}

TEST_F(ScreenshotScriptTest, TheCarriedBoxIsInFrontOfTheGuest) {
    PLAY(shots, "box");
    // The same strip at the bottom centre is measured in both pictures, so the floor's own
    // brightness drops out: from a mean of 20 the box must lift it above 45.
    const double before = shots.at("box-before").MeanLuma(480, 560, 320, 160);
    const double carried = shots.at("box-carried").MeanLuma(480, 560, 320, 160);
    EXPECT_GT(carried, before + 25.0) << "a box close in front, lit by the guest's lantern";
}

TEST_F(ScreenshotScriptTest, TheJumpScareShowsTheHostsFaceNotABlackFrame) {
    PLAY(shots, "scare");
    const Picture& scare = shots.at("scare");
    EXPECT_GT(scare.MeanLuma(440, 160, 400, 400), 50.0) << "a lit face fills the middle of the view";
    // A black frame would pass this count but fail the mean above; an evenly bright one does the
    // reverse. The area holds 160000 pixels, so 2000 is 1.25 percent of it.
    EXPECT_GT(scare.Count(440, 160, 400, 400, [](int r, int g, int b) { return Picture::Luma(r, g, b) < 12.0f; }), 2000)
        << "with dark sockets and mouth in it";
    EXPECT_GT(scare.Count(0, 0, 1280, 720, [](int r, int g, int b) { return r > 200 && g > 120 && b < 120; }), 20)
        << "and eyes that glow";
}

}  // namespace
}  // namespace engine::testing
