// The renderer on the real scenes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "Core/Application.h"
#include "Rendering/Camera.h"
#include "Rendering/RenderTexture.h"
#include "Scenes/SceneManager.h"
#include "Scripts/UI/CaptureBlurOnceOnEnable.h"
#include "UI/GUI.h"
#include "UI/Image.h"
#include "UI/RectTransform.h"
#include "UI/Screen.h"
#include "UI/Text.h"
#include "UI/UI.h"
#include "WindowTest.h"

namespace engine::testing {
namespace {

// Boots the real assets with a data folder of its own for each test and attaches the shared window
// after the boot. The tests then load a scene, step it and measure the picture that Frame gives
// back.
class RenderedSceneTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The base fixture may have skipped, and then there is no window to attach.
        if (IsSkipped()) return;
        BootWith(HOTEL_ASSETS_DIR, TempDir("data"));
        window_->Attach();
    }

    static void Load(const std::string& scene) {
        SceneManager::LoadScene(scene);
        // Gives the scene time to start up before the first picture is taken.
        Step(30);
    }
};

TEST_F(RenderedSceneTest, TheReceptionIsDrawnAndTurnsWithTheGuest) {
    Load("FirstNight");
    const Picture ahead = Frame();
    EXPECT_GT(ahead.DistinctColours(), 100) << "the reception is drawn in more than a flat fill";
    // The turn is queued as input, so it only shows after the steps that follow.
    Input::QueueLookDelta({90.0f, 0.0f});
    Step(2);
    EXPECT_GT(Frame().ChangedShare(ahead), 0.2f) << "a quarter turn shows another side of the room";
}

// A line on the subtitle panel at the bottom of the screen: its letters are light on a dark panel.
TEST_F(RenderedSceneTest, ASubtitleLineShowsItsLetters) {
    Load("FirstNight");
    GameObject* controller = GameObject::Find("Controller");
    ASSERT_NE(controller, nullptr);
    GameObject* canvas = &controller->transform().Find("Controls")->gameObject();
    GameObject* panel = GameObject::Create("SubtitlePanel", &canvas->transform());
    RectTransform& panelRect = RectTransform::Require(*panel);
    // Both anchors sit at the bottom centre, so the size delta is the panel's whole size, 1400 by
    // 160 canvas units, and the position is an offset from that point.
    panelRect.SetAnchorMin({0.5f, 0.0f});
    panelRect.SetAnchorMax({0.5f, 0.0f});
    panelRect.SetSizeDelta({1400.0f, 160.0f});
    panelRect.SetAnchoredPosition({0.0f, 180.0f});
    panel->AddComponent<Image>()->color = Color(0.0f, 0.0f, 0.0f, 0.8f);
    GameObject* line = GameObject::Create("Line", &panel->transform());
    RectTransform& lineRect = RectTransform::Require(*line);
    // These anchors stretch from corner to corner, so a size delta of zero makes the line exactly
    // as large as the panel.
    lineRect.SetAnchorMin({0.0f, 0.0f});
    lineRect.SetAnchorMax({1.0f, 1.0f});
    lineRect.SetSizeDelta({0.0f, 0.0f});
    Text* text = line->AddComponent<Text>();
    text->fontSize = 44;
    text->alignment = TextAnchor::MiddleCenter;
    Step();
    const Rect area = panelRect.screenRect();
    auto letters = [&] {
        // The luma limit of 160 lies between the dark panel and the light letters; the count of 0
        // for the empty line shows that nothing else in the area reaches it.
        return Frame().BrightPixels(int(area.x), int(area.y), int(area.width), int(area.height), 160.0f);
    };
    EXPECT_EQ(letters(), 0) << "an empty line shows only the panel";
    text->text = "Welcome. Your room is upstairs.";
    Step();
    EXPECT_GT(letters(), 500) << "the line's letters are drawn";
}

// Keeps the notifications in order, so that a repeated or missing one shows up in the comparison.
class PauseProbe : public Behaviour {
public:
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class KeyProbe : public Behaviour {
public:
    // Points at a variable of the test, which must outlive this component; Update writes through
    // it without a null check.
    bool* entered = nullptr;
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Return)) *entered = true;
    }
};

// SDL copies the event into its queue, so the local may go away at once. SDL also allows pushing
// from another thread, which the focus test does.
void Push(Uint8 windowEvent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
}

// Leaving the window is a phone going to the background: the pause notification goes out, and
// no frame runs until focus comes back from elsewhere (here another thread, some time later);
// the sound's listener hears both around the notifications. The close button ends the game,
// also in the background.
TEST_F(RenderedSceneTest, LeavingTheWindowHoldsTheGameUntilFocusReturnsAndClosingQuits) {
    auto* probe = GameObject::Create("Probe")->AddComponent<PauseProbe>();
    std::vector<bool> heard;
    window_->SetBackgroundListener([&](bool background) {
        heard.push_back(background);
        // Checks the order from inside the callback. On leaving, `heard` has 1 entry and the probe
        // must still have 0; on return `heard` has 2 and the probe must already have 2.
        EXPECT_EQ(probe->pauses.size(), heard.size() - (background ? 1 : 0)) << "held before the pause, let go after";
    });
    // Atomic because the other thread writes it while this one reads it.
    std::atomic<bool> returned = false;
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    // PumpEvents below blocks while the focus is away, so the focus has to be given back by
    // another thread. The flag is set before the event is pushed, so it must be true once the pump
    // returns.
    std::thread elsewhere([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        returned = true;
        Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    });
    window_->PumpEvents();
    EXPECT_TRUE(returned) << "the frame waited for the focus";
    // The thread uses locals by reference and must be finished before they go.
    elsewhere.join();
    EXPECT_TRUE(window_->focused());
    // A second gain without a loss in between must not send another notification.
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    window_->PumpEvents();
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    EXPECT_FALSE(Application::quitRequested());
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Loss and quit are both queued beforehand, so this pump has to return on the quit alone, with
    // no focus event to release it. That is why the last pause has no resume after it.
    window_->PumpEvents();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false, true}));
    // The callback refers to this test's locals, so it is taken off before they go; the focus is
    // then given back so that the window isn't left in the background.
    window_->SetBackgroundListener(nullptr);
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    window_->PumpEvents();
}

// F11 and Alt+Enter switch between the window and the desktop's whole screen, which the game's
// screen follows; Enter alone is the game's key.
TEST_F(RenderedSceneTest, F11AndAltEnterSwitchFullscreen) {
    // Sends the key down and up in one pump, then steps a frame so that KeyProbe's Update can see
    // the press.
    auto press = [](SDL_Scancode code, Uint16 mod) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.scancode = code;
            e.key.keysym.mod = mod;
            SDL_PushEvent(&e);
        }
        window_->PumpEvents();
        Step();
    };
    const int windowed = window_->width();
    // Each case starts from the state the one before left. F11 goes to fullscreen, Enter alone
    // stays there, left Alt+Enter goes back, right Alt with the keypad's Enter goes to fullscreen
    // again and F11 ends in the window.
    struct Case {
        SDL_Scancode code;
        Uint16 mod;
        bool fullscreen;
        bool enterReachesTheGame;
    };
    const Case cases[] = {{SDL_SCANCODE_F11, KMOD_NONE, true, false},
                          {SDL_SCANCODE_RETURN, KMOD_NONE, true, true},
                          {SDL_SCANCODE_RETURN, KMOD_LALT, false, false},
                          {SDL_SCANCODE_KP_ENTER, KMOD_RALT, true, false},
                          {SDL_SCANCODE_F11, KMOD_NONE, false, false}};
    for (const Case& c : cases) {
        bool entered = false;
        GameObject* listener = GameObject::Create("Keys");
        listener->AddComponent<KeyProbe>()->entered = &entered;
        press(c.code, c.mod);
        // The probe holds a pointer to `entered`, so it is destroyed within the same turn of the
        // loop.
        Object::DestroyImmediate(listener);
        EXPECT_EQ(window_->fullscreen(), c.fullscreen) << SDL_GetScancodeName(c.code) << " with mod " << c.mod;
        EXPECT_EQ(entered, c.enterReachesTheGame) << SDL_GetScancodeName(c.code) << " with mod " << c.mod;
        // The new size may arrive with later events, so the pump gets up to five more tries; the
        // checks below fail if it never comes.
        for (int i = 0; i < 5 && Screen::width() != window_->width(); ++i) window_->PumpEvents();
        EXPECT_EQ(Screen::width(), window_->width());
        EXPECT_EQ(Screen::height(), window_->height());
    }
    EXPECT_EQ(window_->width(), windowed);
}

// The pause menu draws what its controls hold: the sensitivity's fill and handle at the stored
// value, the post-processing switch lit while on, and the quality level in use lit.
TEST_F(RenderedSceneTest, ThePauseMenuShowsTheStateOfItsControls) {
    Load("FirstNight");
    Press(KeyCode::Escape);
    Step(3);
    // Results of Find are used unchecked throughout, so the paths must match the scene.
    Transform& panel = *GameObject::Find("Controller")->transform().Find("PauseMenu/Panel");
    auto rect = [&](const char* path) {
        return panel.Find(path)->gameObject().GetComponent<RectTransform>()->screenRect();
    };
    // Warm light shows as red well above blue; the dark controls and the grey track keep them level.
    auto lit = [&](const char* path) {
        // Measures a strip 12 pixels wide, 3 pixels in from the left edge. On the slider that is
        // the start of the track, which is filled at any value well above zero.
        const Rect r = rect(path);
        return Frame().ChannelSpread(int(r.x) + 3, int(r.y) + 3, 12, int(r.height) - 6) > 40.0;
    };
    const Rect track = rect("SensitivitySlider");
    const Rect handle = rect("SensitivitySlider/Handle");
    // Compares the handle's centre, not its edge: a track at x = 100 that is 200 wide must have it
    // at 160.
    EXPECT_NEAR(handle.x + handle.width / 2, track.x + track.width * 0.3f, 1.0f) << "the stored 30 of 0 to 100";
    // The patch is drawn in by 2 pixels on each side, so the handle's edges don't dim the mean.
    EXPECT_GT(Frame().MeanLuma(int(handle.x) + 2, int(handle.y) + 2, int(handle.width) - 4, int(handle.height) - 4),
              180.0);
    EXPECT_TRUE(lit("SensitivitySlider"));
    EXPECT_TRUE(lit("PostProcessingToggle"));
    EXPECT_TRUE(lit("HighQualityButton"));
    EXPECT_FALSE(lit("LowQualityButton"));

    // Choosing one quality level must also put out the other, so both buttons are looked at again
    // after the clicks.
    UI::Click(panel.Find("LowQualityButton")->gameObject());
    UI::Click(panel.Find("PostProcessingToggle")->gameObject());
    Step(2);
    EXPECT_FALSE(lit("PostProcessingToggle"));
    EXPECT_FALSE(lit("HighQualityButton"));
    EXPECT_TRUE(lit("LowQualityButton"));
}

// The chase's jump-scare flash takes the screen: the on-screen controls under it are not drawn,
// though the night shows through its red.
TEST_F(RenderedSceneTest, TheChasesFlashHidesTheControlsUnderIt) {
    Load("NightMare2");
    // A steady night: the flickering lamp would change the picture between frames.
    GameObject::Find("FlickerLight")->SetActive(false);
    GameObject& controls = GameObject::Find("Controller")->transform().Find("Controls")->gameObject();
    // Kept from before the controls are switched off, so all four measurements read the same patch
    // of the screen.
    const Rect sprint =
        controls.transform().Find("SprintButton")->gameObject().GetComponent<RectTransform>()->screenRect();
    // Steps first, so each reading shows the objects switched just before it.
    auto sprintLuma = [&] {
        Step();
        return Frame().MeanLuma(int(sprint.x), int(sprint.y), int(sprint.width), int(sprint.height));
    };
    const double night = sprintLuma();
    controls.SetActive(false);
    const double nightAlone = sprintLuma();
    // Shows that the button is bright enough to be noticed here; otherwise the comparison under
    // the flash would prove nothing.
    EXPECT_GT(night, nightAlone + 20.0) << "the sprint button shows over the night";
    for (Transform* t : GameObject::FindObjectsOfType<Transform>(true))
        if (t->gameObject().name == "JumpScareUi") t->gameObject().SetActive(true);
    const double flashAlone = sprintLuma();
    controls.SetActive(true);
    // The flash is measured without and with the controls under it. If they were drawn too, a
    // flash that lets the night through would let the button through as well.
    EXPECT_NEAR(sprintLuma(), flashAlone, 0.5) << "the flash leaves no trace of the button";
    EXPECT_GT(Frame().ChannelSpread(0, 0, 200, 200), 80.0) << "the flash is drawn";
}

class FrameRateLabel : public Behaviour {
public:
    void OnGUI() override {
        GUIStyle style;
        style.fontSize = 40;
        // Drawn from OnGUI with no canvas or object of its own. The rectangle is 20 pixels from
        // the left and from the top.
        GUI::Label({20, 20, 500, 60}, "FPS: 60", style);
    }
};

TEST_F(RenderedSceneTest, AnImmediateLabelIsDrawnAtTheTopLeft) {
    Load("FirstNight");
    const int height = window_->height();
    // GUI counts rows from the top, the picture from the bottom. The label covers 20 to 80 from
    // the top, so its lowest row is height - 80, which is 640 in a window 720 high.
    auto letters = [&] { return Frame().BrightPixels(20, height - 80, 500, 60, 160.0f); };
    // Nothing in the corner may reach the limit before the label is there, so the later count is
    // the label's alone.
    EXPECT_EQ(letters(), 0);
    GameObject::Create("Readout")->AddComponent<FrameRateLabel>();
    Step(2);
    EXPECT_GT(letters(), 200);
}

// The third night holds the night's look: a volume that grades the picture and darkens its edges.
TEST_F(RenderedSceneTest, PostProcessingChangesThePicture) {
    Load("ThirdNight");
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // Switched on here, so the test doesn't depend on the setting the scene starts with. Only this
    // flag changes between the two pictures.
    camera->renderPostProcessing = true;
    Step();
    const Picture graded = Frame();
    camera->renderPostProcessing = false;
    Step();
    EXPECT_GT(Frame().ChangedShare(graded), 0.3f) << "the night's grading and vignette are gone";
}

TEST_F(RenderedSceneTest, TheBlurredCaptureIsSofterThanTheCameraImage) {
    Load("FirstNight");
    // Opening the pause menu enables the capture component, which then takes its picture.
    Press(KeyCode::Escape);
    Step(5);
    // at(0) throws when no capture is found, so the test fails here instead of reading a missing
    // element.
    auto* capture = GameObject::FindObjectsOfType<game::CaptureBlurOnceOnEnable>().at(0);
    ASSERT_TRUE(capture->capturedRT && !capture->capturedRT->pixels().empty());
    const std::shared_ptr<RenderTexture>& blurred = capture->capturedRT;
    Camera* camera = Camera::main();
    // Made the same size as the capture, because the measure compares neighbouring pixels and
    // would change with the resolution.
    auto source = std::make_shared<RenderTexture>(blurred->width(), blurred->height());
    // The camera is pointed at the texture for this one Render and then set back, so that later
    // frames don't go into it.
    camera->targetTexture = source;
    camera->Render();
    camera->targetTexture = nullptr;
    const Picture sharp{source->width(), source->height(), source->pixels()};
    const Picture soft{blurred->width(), blurred->height(), blurred->pixels()};
    // On a flat image there would be nothing to blur, and the ratio below would mean little.
    ASSERT_GT(sharp.HighFrequencyEnergy(), 0.1) << "the camera's image has edges to soften";
    // The blur has to take away more than 30 % of the differences between neighbours, so a plain
    // copy of the image fails.
    EXPECT_LT(soft.HighFrequencyEnergy(), sharp.HighFrequencyEnergy() * 0.7);
}

}  // namespace
}  // namespace engine::testing
