// Scripted runs of the real game in a visible window, on an X server of the test's own, beside
// the same scripts in a hidden window (a screenshot run) and headless: a script counts game time
// the same way in each and sees one screen, so it passes in each and its pictures are the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "ConfigServer.h"
#include "EngineTest.h"
#include "Picture.h"
#include "ProgramRun.h"
#include "VirtualDisplay.h"

namespace engine::testing {
namespace {

// Lettering: near white, as the subtitles are drawn.
bool White(const Picture& png, int x, int y) {
    const std::uint8_t* p = png.At(x, y);
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}

// The bounds of a patch of touching white pixels, rows from the top.
struct Blob {
    int left, top, right, bottom;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

std::vector<Blob> WhiteBlobs(const Picture& png) {
    std::vector<Blob> blobs;
    std::vector<bool> seen(std::size_t(png.width) * png.height, false);
    std::vector<std::pair<int, int>> pending;
    for (int y = 0; y < png.height; ++y) {
        for (int x = 0; x < png.width; ++x) {
            if (seen[std::size_t(y) * png.width + x] || !White(png, x, y)) continue;
            Blob blob{x, y, x, y};
            pending.emplace_back(x, y);
            seen[std::size_t(y) * png.width + x] = true;
            while (!pending.empty()) {
                const auto [px, py] = pending.back();
                pending.pop_back();
                blob = {std::min(blob.left, px), std::min(blob.top, py), std::max(blob.right, px),
                        std::max(blob.bottom, py)};
                const std::pair<int, int> around[] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
                for (const auto& [nx, ny] : around) {
                    if (nx < 0 || ny < 0 || nx >= png.width || ny >= png.height) continue;
                    if (seen[std::size_t(ny) * png.width + nx] || !White(png, nx, ny)) continue;
                    seen[std::size_t(ny) * png.width + nx] = true;
                    pending.emplace_back(nx, ny);
                }
            }
            blobs.push_back(blob);
        }
    }
    std::sort(blobs.begin(), blobs.end(), [](const Blob& a, const Blob& b) { return a.left < b.left; });
    return blobs;
}

// Three small dots side by side on a baseline, right after a capital and right before another
// (the "H…T" of "YEAH…THERE"), spaced as letters are. A missing glyph drawn as '?' is a tall
// hook over one dot.
bool ShowsAnEllipsisBetweenCapitals(const Picture& png) {
    const std::vector<Blob> blobs = WhiteBlobs(png);
    for (const Blob& capital : blobs) {
        const int size = capital.height();
        std::vector<Blob> line;
        for (const Blob& b : blobs)
            if (std::abs(b.bottom - capital.bottom) <= 1 && b.left > capital.left) line.push_back(b);
        if (size < 12 || line.size() < 4) continue;
        const Blob run[5] = {capital, line[0], line[1], line[2], line[3]};
        bool found = run[4].height() * 4 >= size * 3;
        for (int i = 1; i <= 3; ++i) found = found && run[i].width() * 4 <= size && run[i].height() * 4 <= size;
        for (int i = 1; i <= 4; ++i) found = found && run[i].left - run[i - 1].right <= size / 2;
        found = found && std::abs((run[2].left - run[1].right) - (run[3].left - run[2].right)) <= 1;
        if (found) return true;
    }
    return false;
}

class WindowRunTest : public EngineTest {
protected:
    static void SetUpTestSuite() { display_ = std::make_unique<VirtualDisplay>(); }
    static void TearDownTestSuite() { display_.reset(); }

    void SetUp() override {
        EngineTest::SetUp();
        if (display_->display().empty()) GTEST_SKIP() << "no Xvfb to open a window on";
    }

    // The game on the real assets with a closed configuration port, on the test's own display.
    static ProgramRun Hotel(std::vector<std::string> args, const std::string& data) {
        std::vector<std::string> all = {HOTEL_EXECUTABLE, "--assets",      HOTEL_ASSETS_DIR, "--data-dir", data,
                                        "--config-url",   kClosedConfigUrl};
        all.insert(all.end(), args.begin(), args.end());
        return RunProgram(all, data + "/stderr.txt",
                          {"DISPLAY=" + display_->display(), "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
    }

    static std::string WriteScript(const std::string& folder, const std::string& text) {
        std::string path = folder + "/script.txt";
        std::ofstream(path) << text;
        return path;
    }

    static inline std::unique_ptr<VirtualDisplay> display_;
};

// The host's answer at the check-in holds an ellipsis; it is drawn as one, in the window as in a
// screenshot run, and both frames are the same to the pixel.
TEST_F(WindowRunTest, TheCheckInLineShowsItsEllipsisInAWindowAsInAScreenshotRun) {
    const std::string folder = TempDir("check-in");
    const auto script = [&](const std::string& picture) {
        return "set-pref UserOptedOut int 0\n"
               "expect-scene MainMenu 5\n"
               "load-scene FirstNight\n"
               "expect-scene FirstNight 1\n"
               "frames 5\n"
               "walk-to 0 1.1 -5.5\n"
               "face 0 1.6 -1.5\n"
               "wait 0.1\n"
               "expect-active Reception/CheckIn/Prompt true 0.5\n"
               "press E\n"
               "expect-text Subtitles/CheckIn/Text \"YEAH\u2026THERE IS AN EMPTY ROOM\" 5\n"
               "screenshot " +
               picture + "\n";
    };
    const std::string windowData = TempDir("window");
    const ProgramRun window =
        Hotel({"--window", "--script", WriteScript(windowData, script(folder + "/window.png"))}, windowData);
    ASSERT_EQ(window.code, 0) << window.output;
    const std::string hiddenData = TempDir("hidden");
    const ProgramRun hidden = Hotel(
        {"--screenshot", folder + "/last.png", "--script", WriteScript(hiddenData, script(folder + "/hidden.png"))},
        hiddenData);
    ASSERT_EQ(hidden.code, 0) << hidden.output;

    const Picture shown = Picture::ReadPng(folder + "/window.png");
    ASSERT_EQ(shown.width, 1280);
    ASSERT_EQ(shown.height, 720);
    EXPECT_TRUE(ShowsAnEllipsisBetweenCapitals(shown)) << folder << "/window.png";
    EXPECT_EQ(Picture::ReadPng(folder + "/hidden.png").rgba, shown.rgba) << "the window and the screenshot run differ";
}

// The engine log without what only a window writes (its device, the sound device) and without
// the time a refused connection took.
std::vector<std::string> GameLines(const std::string& logFile) {
    static const std::regex took("after [0-9]+ ms");
    std::vector<std::string> lines;
    std::ifstream in(logFile);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Window: ", 0) == 0 || line.rfind("Sound: ", 0) == 0) continue;
        if (line.find("No sound device") != std::string::npos) continue;
        lines.push_back(std::regex_replace(line, took, "after ms"));
    }
    return lines;
}

// A run that walks by timed stick pushes, pauses, and clicks the pause menu's controls passes in
// a window as headless (where it is an end-to-end test of its own), and the game does the same
// things in the same order in both.
TEST_F(WindowRunTest, AnEndToEndRunPassesInAWindowAsHeadlessAndLogsTheSame) {
    const std::string headless = TempDir("headless");
    const std::string window = TempDir("window");
    for (const char* name : {"1", "2"}) {
        const std::string script = std::string(HOTEL_TESTS_DIR) + "/e2e/walk-and-pause/" + name + ".txt";
        const std::string log = std::string("/") + name + ".log";
        const ProgramRun alone = Hotel({"--headless", "--script", script, "--log", headless + log}, headless);
        ASSERT_EQ(alone.code, 0) << name << "\n" << alone.output;
        const ProgramRun shown = Hotel({"--window", "--script", script, "--log", window + log}, window);
        ASSERT_EQ(shown.code, 0) << name << "\n" << shown.output;
        EXPECT_EQ(GameLines(window + log), GameLines(headless + log)) << name;
    }
}

}  // namespace
}  // namespace engine::testing
