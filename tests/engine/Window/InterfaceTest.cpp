// The game's screens laid out at a landscape window's size and at phones held upright, and what
// the interface pass costs the device, in a hidden window (SDL's offscreen driver without a display).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Core/GameObject.h"
#include "Core/Json.h"
#include "EngineTest.h"
#include "Scenes/SceneManager.h"
#include "UI/Canvas.h"
#include "UI/CanvasGroup.h"
#include "UI/IDragHandler.h"
#include "UI/IPointerDownHandler.h"
#include "UI/RectTransform.h"
#include "UI/Screen.h"
#include "UI/Selectable.h"
#include "UI/Text.h"
#include "Window/FontAtlas.h"
#include "Window/TextLayout.h"
#include "Window/Window.h"

namespace engine::testing {
namespace {

// The fixture keeps one window and one font for a whole suite, because both are static and made in
// SetUpTestSuite. ScreenLayoutTest derives from it and is a suite of its own to googletest, so the
// pair is made and dropped again for it. Each test then boots the game's assets afresh and
// attaches the window to that run.
class InterfaceTest : public EngineTest {
protected:
    static void SetUpTestSuite() {
        // This has to come before the window opens, since SDL reads the variable when its video
        // part starts. The final 1 replaces a driver already set in the environment, but only when
        // there is no display.
        if (!Window::DisplayAvailable()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window_ = Window::Open({1280, 720, "tests", false});
        // Without a window the font stays null as well, which is why SetUp asks about the window
        // first.
        if (window_) font_ = std::make_unique<FontAtlas>();
    }
    static void TearDownTestSuite() {
        // The two go in the reverse of the order they were made in.
        font_.reset();
        window_.reset();
    }

    void SetUp() override {
        EngineTest::SetUp();
        // GTEST_SKIP returns from SetUp at once, so the boot and Attach below run only with a
        // window, and the next line may dereference font_.
        if (!window_) GTEST_SKIP() << "neither a display nor SDL's offscreen driver gives an OpenGL 3.3 context";
        if (!font_->valid()) GTEST_SKIP() << "no font to measure labels with";
        BootWith(HOTEL_ASSETS_DIR, TempDir("data"));
        window_->Attach();
    }

    static inline std::unique_ptr<Window> window_;
    static inline std::unique_ptr<FontAtlas> font_;
};

// One size the screens are laid out at; the name becomes the second half of a test's name.
struct Shape {
    const char* name;
    int width, height;
};

// A screen as a player meets it: its scene, what the game has switched on or off by then (panels,
// the buttons a remote reply shows or hides, a line in a text field) and the branches to look at.
struct Screenful {
    const char* name;
    const char* scene;
    // Paths here and in the lists below are given to ObjectAt, with names joined by '/' from a
    // root object down.
    std::vector<const char*> show;
    std::vector<std::pair<const char*, const char*>> texts;
    std::vector<const char*> roots;
    // When set, the test presses Escape after the first frames and steps three more, which opens
    // the pause menu.
    bool paused = false;
    // Steps between loading the scene and switching objects. Three rows that start at
    // 0_SwitchScene raise it to 240 before they look up objects such as Show/MenuOverlay.
    int frames = 30;
    std::vector<const char*> hide = {};
};

// Something a player presses or reads, in screen pixels: a control's rectangle or a label's letters.
struct Element {
    std::string path;
    const Transform* transform;
    Rect box;
};

// Climbs to the root first and adds names on the way back, giving the same form as the table's
// paths, such as "Controller/PauseMenu/Panel".
std::string PathOf(const Transform& t) {
    return t.parent() ? PathOf(*t.parent()) + "/" + t.gameObject().name : t.gameObject().name;
}

// The components' order matters: the first enabled Selectable or the first drag handler settles
// the answer. A pointer-down handler only counts once the loop has met neither. A component that
// is both an enabled Selectable and a drag handler is a control, since that check comes first.
bool IsControl(const GameObject& object) {
    bool presses = false;
    for (const auto& c : object.components()) {
        if (const auto* s = dynamic_cast<const Selectable*>(c.get()); s && s->enabled()) return true;
        // Touch zones that drag are meant to lie under the buttons.
        if (dynamic_cast<const IDragHandler*>(c.get())) return false;
        if (dynamic_cast<const IPointerDownHandler*>(c.get())) presses = true;
    }
    return presses;
}

// Several groups on one object multiply, so 0.5 and 0.5 give 0.25. With no enabled group the
// result is 1, which leaves the caller's alpha as it was.
float GroupAlpha(const GameObject& object) {
    float alpha = 1.0f;
    for (const auto& c : object.components())
        if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled()) alpha *= g->alpha;
    return alpha;
}

// The slack forgives rounding at the edges: against a screen 1280 wide, a right edge at 1280.8 is
// still inside and one at 1281.5 is not.
bool Inside(const Rect& inner, const Rect& outer, float slack = 1.0f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

// Boxes must share more than the slack on both axes. If one ends at x = 100, a neighbour starting
// at 99 is still apart (100 > 99 + 1 fails), while one starting at 98 overlaps it when their rows
// meet too.
bool Overlap(const Rect& a, const Rect& b, float slack = 1.0f) {
    return a.x + a.width > b.x + slack && b.x + b.width > a.x + slack && a.y + a.height > b.y + slack &&
           b.y + b.height > a.y + slack;
}

// The climb starts at the parent, so a transform is not above itself; the caller compares for
// equality separately.
bool IsAbove(const Transform& ancestor, const Transform& t) {
    for (const Transform* p = t.parent(); p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

// The casts cut fractions off, so an overshoot of a pixel or so may print as nearly equal numbers.
std::string Describe(const Rect& r) {
    return "[" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) +
           " x " + std::to_string(int(r.height)) + "]";
}

class ScreenLayoutTest : public InterfaceTest, public ::testing::WithParamInterface<std::tuple<Screenful, Shape>> {
protected:
    // Walks a branch depth first and appends what can be seen of it. `alpha` is what the groups
    // above leave, and it is passed by value, so one child's groups don't dim its siblings. The
    // check inside is an EXPECT, so a label that is too big is reported and the walk goes on.
    void Collect(const Transform& t, float alpha, float scale, std::vector<Element>& out) {
        const GameObject& object = t.gameObject();
        if (!object.activeInHierarchy()) return;
        alpha *= GroupAlpha(object);
        // A group faded to nothing hides its whole branch, so the children are left out too.
        if (alpha <= 0.0f) return;
        const auto* rect = object.GetComponent<RectTransform>();
        if (rect && IsControl(object)) out.push_back({PathOf(t), &t, rect->screenRect()});
        const auto* text = object.GetComponent<Text>();
        // An empty or fully transparent label has no letters to measure, and an object without a
        // RectTransform has no box.
        if (rect && text && text->enabled() && !text->text.empty() && text->color.a > 0.0f) {
            const Rect box = rect->screenRect();
            TextLayout layout;
            // The label is laid out with the box's size and the canvas's scale, so that the ink is
            // in screen pixels.
            layout.Lay(*font_, {text->text, text->fontSize, text->alignment, box.size(), scale});
            const Rect ink = layout.ink();
            // The ink is relative to the box's corner: a box at x = 200 with ink.x = 12 puts the
            // letters at 212.
            const Rect placed{box.x + ink.x, box.y + ink.y, ink.width, ink.height};
            EXPECT_TRUE(Inside(placed, box)) << PathOf(t) << ": \"" << text->text << "\" needs " << Describe(placed)
                                             << " in its box " << Describe(box);
            // An object that is both a control and a label yields two elements with one transform,
            // and the test skips that pair.
            out.push_back({PathOf(t) + " (letters)", &t, placed});
        }
        for (const Transform* child : t.children()) Collect(*child, alpha, scale, out);
    }
};

// Brings one screen to the state its row describes, gathers the elements under its roots, then
// checks each against the screen and against the others.
TEST_P(ScreenLayoutTest, ControlsAndLettersStayOnTheScreenInTheirBoxesAndApart) {
    const auto& [screen, shape] = GetParam();
    // The size is set before the scene loads, so that its first steps already run at this shape.
    Screen::SetResolution(shape.width, shape.height);
    SceneManager::LoadScene(screen.scene);
    Step(screen.frames);
    if (screen.paused) {
        Press(KeyCode::Escape);
        Step(3);
    }
    // Shown at once, before the scene's own steps could take them away again.
    for (const char* path : screen.show) ObjectAt(path).SetActive(true);
    // No step follows these changes, so the elements are gathered from exactly the state the row
    // asks for.
    for (const char* path : screen.hide) ObjectAt(path).SetActive(false);
    // The path must name an object with a Text, as the result is used without a check.
    for (const auto& [path, line] : screen.texts) ObjectAt(path).GetComponent<Text>()->text = line;

    std::vector<Element> elements;
    for (const char* path : screen.roots) {
        GameObject* root = &ObjectAt(path);
        // Collect returns quietly from an inactive object, so a root that is off would otherwise
        // pass with nothing looked at.
        ASSERT_TRUE(root->activeInHierarchy()) << path;
        float alpha = 1.0f;
        // Collect never visits the root's ancestors, so their groups are multiplied in here. It
        // starts at the parent because Collect applies the root's own groups.
        for (const Transform* p = root->transform().parent(); p; p = p->parent()) alpha *= GroupAlpha(p->gameObject());
        const Canvas* canvas = Canvas::RootOf(root->transform());
        ASSERT_NE(canvas, nullptr) << path;
        Collect(root->transform(), alpha, canvas->scaleFactor(), elements);
    }
    // Guards against passing on nothing, for instance when a group has faded the branches away.
    ASSERT_FALSE(elements.empty());
    const Rect whole{0.0f, 0.0f, float(shape.width), float(shape.height)};
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Element& a = elements[i];
        EXPECT_TRUE(Inside(a.box, whole)) << a.path << " at " << Describe(a.box) << " leaves the screen";
        // Starting at i + 1 takes each pair once: with three elements, 0-1, 0-2 and 1-2.
        for (std::size_t j = i + 1; j < elements.size(); ++j) {
            const Element& b = elements[j];
            // A button's label lies on the button by design, so an element is not compared with
            // its own object, ancestors or descendants. Siblings and elements of different roots
            // are.
            if (a.transform == b.transform || IsAbove(*a.transform, *b.transform) ||
                IsAbove(*b.transform, *a.transform))
                continue;
            EXPECT_FALSE(Overlap(a.box, b.box))
                << a.path << " at " << Describe(a.box) << " lies on " << b.path << " at " << Describe(b.box);
        }
    }
}

// A steady frame of the open pause menu goes to the device in one buffer with a draw call per
// change of texture, leaves out what the opaque capture hides, and neither lays out a label again
// nor uploads the capture again.
TEST_F(InterfaceTest, ASteadyPauseMenuFrameReusesItsLayoutsAndPictures) {
    SceneManager::LoadScene("FirstNight");
    Step(30);
    Press(KeyCode::Escape);
    // These frames let the menu open and its capture settle; the Step after the next line is the
    // one measured.
    Step(5);
    // A reference, not a copy, so the same name reads the newest frame's numbers after each Step.
    const UiRenderer::Counts& counts = window_->device().ui().counts();
    Step();
    EXPECT_EQ(counts.textLayouts, 0);
    EXPECT_EQ(counts.textureUploads, 0);
    EXPECT_EQ(counts.bufferUploads, 1);
    EXPECT_EQ(counts.drawCalls, 2) << "the capture, which hides the night's controls and the panel under it, "
                                      "then every control and label above it";

    ObjectAt("Controller/PauseMenu/Panel/SensitivityValue").GetComponent<Text>()->text = "31";
    Step();
    EXPECT_EQ(counts.textLayouts, 1) << "only the label that changed";
    GameObject& capture = ObjectAt("Controller/PauseMenu/Panel/BlurredBackground");
    // Switching the capture off and on makes it be taken again.
    capture.SetActive(false);
    capture.SetActive(true);
    int uploads = 0;
    // The upload need not fall on the first frame, so five frames are summed. A capture uploaded
    // on each frame would give 5.
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        uploads += counts.textureUploads;
    }
    EXPECT_EQ(uploads, 1) << "a capture taken again is uploaded once";
}

// Every string of every scene, template and settings file may reach a label; each of its
// characters has a glyph of its own, so none is drawn as the '?' that stands in for a missing one.
TEST_F(InterfaceTest, EveryCharacterOfTheAssetsTextsHasItsOwnGlyph) {
    // Tries the lookup itself before the files: accented letters and typographic marks must be
    // found, while control codes, a Chinese character and an emoji must not. Without the second
    // list, a Has that agreed to everything would pass.
    for (const char32_t held : {U'A', U'\u00E9', U'\u00A0', U'\u2026', U'\u2014', U'\u201C', U'\u2019'})
        EXPECT_TRUE(font_->Has(held)) << "U+" << std::hex << std::uint32_t(held);
    for (const char32_t missing : {U'\u007F', U'\u0090', U'\u4E2D', U'\U0001F4BE'})
        EXPECT_FALSE(font_->Has(missing)) << "U+" << std::hex << std::uint32_t(missing);

    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(HOTEL_ASSETS_DIR)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        std::ifstream in(entry.path());
        // The arguments after the stream mean no callback, no exceptions and comments allowed. A
        // broken file therefore comes back as a discarded value, which the next line catches.
        const Json file = Json::parse(in, nullptr, false, true);
        ASSERT_FALSE(file.is_discarded()) << entry.path();
        // A stack of pointers into `file` stands in for recursion; they stay valid because `file`
        // is const and outlives the loop.
        std::vector<const Json*> pending{&file};
        while (!pending.empty()) {
            const Json& value = *pending.back();
            pending.pop_back();
            // Walking an object gives its values and not its keys, so member names are not
            // checked.
            if (value.is_structured())
                for (const Json& child : value) pending.push_back(&child);
            if (!value.is_string()) continue;
            // The string is split into code points, so a character of several UTF-8 bytes, such as
            // an accented letter, is looked up once as a whole.
            for (const char32_t c : TextLayout::CodePoints(value.get<std::string>())) {
                char code[16];
                std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
                // A line break needs no glyph, so it is let through.
                EXPECT_TRUE(c == U'\n' || font_->Has(c))
                    << entry.path().filename() << ": \"" << value.get<std::string>() << "\" holds " << code;
            }
        }
    }
    // An empty or wrong folder would otherwise pass without a single string read.
    EXPECT_GT(files, 50) << "the assets folder was read";
}

// googletest finds these by the argument's type, so they must stay in the same namespace as the
// structs. They make a failure show the row's name instead of its raw bytes.
void PrintTo(const Screenful& screen, std::ostream* os) { *os << screen.name; }
void PrintTo(const Shape& shape, std::ostream* os) { *os << shape.name; }

// Long, and without a line break of its own, so the subtitle and check-in boxes have to fit it by
// wrapping.
const char* kLongLine = "WHAT THE FU*K IS GOING ON HERE?...I SHOULD GET THE HELL OUT OF HERE NOW!!";

// Rows fill Screenful's fields in order, so a row with a `hide` list must also write out `paused`
// and `frames`. Two roots in one row are also checked against each other, as the update panel is
// beside the featured card. Each row becomes one test per shape.
const Screenful kScreens[] = {
    {"Consent", "0_SwitchScene", {}, {}, {"ADS/Consent/Panel"}},
    {"AdBreak", "SecondNight", {"AdBreak/Panel"}, {{"AdBreak/Panel/Status", "Ad in 2..."}}, {"AdBreak/Panel"}},
    {"MainMenu", "MainMenu", {"Canvas/Menu/MoreGames", "Canvas/Menu/Credits"}, {}, {"Canvas"}},
    {"MoreGames",
     "MainMenu",
     {"Panels/MoreGamesPanel"},
     {{"Panels/MoreGamesPanel/Window/App1/Name", "Night Porter"},
      {"Panels/MoreGamesPanel/Window/App2/Name", "Room Service"},
      {"Panels/MoreGamesPanel/Window/App3/Name", "Last Checkout"},
      {"Panels/MoreGamesPanel/Window/Comment", "More stays from the same night shift."}},
     {"Panels/MoreGamesPanel"}},
    {"FeaturedCard",
     "0_SwitchScene",
     {"Show/MenuOverlay", "Show/MenuOverlay/FeaturedCard", "Canvas/Menu/MoreGames", "Canvas/Menu/Credits"},
     {{"Show/MenuOverlay/FeaturedCard/Name", "Lantern Street"},
      {"Show/MenuOverlay/FeaturedCard/Comment", "Guests who stayed the night also checked into these."}},
     {"Show/MenuOverlay/FeaturedCard", "Canvas"},
     false,
     240,
     {"Canvas/Rate"}},
    {"FeaturedApps",
     "0_SwitchScene",
     {"Show/MenuOverlay", "Show/MenuOverlay/MoreGamesPanel"},
     {{"Show/MenuOverlay/MoreGamesPanel/Window/App1/Name", "Lantern Street"},
      {"Show/MenuOverlay/MoreGamesPanel/Window/App2/Name", "The Quiet Ward"},
      {"Show/MenuOverlay/MoreGamesPanel/Window/App3/Name", "Night Ferry"}},
     {"Show/MenuOverlay/MoreGamesPanel"},
     false,
     240},
    {"UpdateBesideTheCard",
     "0_SwitchScene",
     {"Show/MenuOverlay", "Show/MenuOverlay/FeaturedCard", "Panels/UpdatePanel"},
     {{"Show/MenuOverlay/FeaturedCard/Name", "Lantern Street"},
      {"Show/MenuOverlay/FeaturedCard/Comment", "Guests who stayed the night also checked into these."}},
     {"Show/MenuOverlay/FeaturedCard", "Panels/UpdatePanel"},
     false,
     240,
     {"Canvas/Rate"}},
    {"RemoveAds", "MainMenu", {"Panels/RemoveAdsPanel"}, {}, {"Panels/RemoveAdsPanel"}},
    {"Credits", "MainMenu", {"Panels/CreditsPanel"}, {}, {"Panels/CreditsPanel"}},
    {"Update", "MainMenu", {"Panels/UpdatePanel"}, {}, {"Panels/UpdatePanel"}},
    {"NewGameWarning", "MainMenu", {"Panels/WarningPanel"}, {}, {"Panels/WarningPanel"}},
    {"IntroWarning", "StartScene", {}, {}, {"WarningOverlay/Window"}},
    {"Intro", "StartScene", {"Intro/Screen/StartButton", "Intro/Screen/Captions/Bus"}, {}, {"Intro/Screen"}},
    {"OlderTitle", "StartAnimation", {}, {}, {"Menu"}},
    {"OlderTitleWarning", "StartAnimation", {"Menu/Warning"}, {}, {"Menu/Warning"}},
    {"NightControls", "FirstNight", {}, {}, {"Controller/Controls"}},
    {"Subtitles",
     "FirstNight",
     {"Subtitles/Panel", "Subtitles/Panel/PlayerText"},
     {{"Subtitles/Panel/PlayerText", kLongLine}},
     {"Subtitles/Panel"}},
    {"CheckIn",
     "FirstNight",
     {"Subtitles/CheckIn"},
     {{"Subtitles/CheckIn/Text", kLongLine}},
     {"Subtitles/CheckIn", "Controller/Controls"}},
    {"SleepScreen", "FirstNight", {"GuestBed/SleepScreen/SpaceHint"}, {}, {"GuestBed/SleepScreen"}},
    {"PauseMenu", "FirstNight", {}, {}, {"Controller/PauseMenu/Panel"}, true},
    {"LastNightHud",
     "FifthNight",
     {"Countdown", "Controller/FpsReadout", "Controller/FpsReadout/Text"},
     {{"Controller/FpsReadout/Text", "FPS: 60"}},
     {"Controller/Controls", "Controller/FpsReadout", "Countdown", "Onions/Label"}},
    {"EndingCaption",
     "EndingCinematic",
     {"Ending/Screen/Captions/NextGuest"},
     {},
     {"Ending/Screen/Captions"},
     false,
     30,
     {"Ending/Screen/Captions/Dawn", "Ending/Screen/Captions/Vacancy"}},
    {"Thanks", "EndingCinematic", {"Ending/Screen/Thanks"}, {}, {"Ending/Screen/Thanks"}},
    {"FinishGame", "FinishGame", {}, {}, {"Title"}},
};

const Shape kShapes[] = {
    {"Landscape1280x720", 1280, 720}, {"Upright720x1280", 720, 1280}, {"Phone1080x2400", 1080, 2400}};

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kShapes)),
                         [](const auto& info) {
                             // Gives names such as "MainMenu_Upright720x1280". googletest needs
                             // them unique and made of letters, digits and underscores, so the
                             // rows' names must keep to that.
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace engine::testing
