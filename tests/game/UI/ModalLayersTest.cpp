/*
 * Checks that modal panels draw above, and take presses over, whatever they cover. Each test loads
 * a real scene and hands ExpectAbove one modal path with the paths beneath it. That helper
 * activates both, steps a frame, compares the root canvases' sorting orders, then raycasts at
 * sample points taken from both objects. The objects are shown by force, so a layer is tested
 * whether or not the game would be showing it at that moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/GameObject.h"
#include "FrontEndFixture.h"
#include "Scenes/SceneManager.h"
#include "UI/Canvas.h"
#include "UI/Raycaster.h"
#include "UI/RectTransform.h"
#include "UI/RectTransformUtility.h"
#include "UI/Screen.h"
#include "UI/Selectable.h"
#include "UI/UI.h"

namespace game {
namespace {

using engine::GameObject;

// A panel that interrupts the game (the pause menu, the main menu's panels) lies above what it
// interrupts, in the game's own scenes: it draws later (its root canvas sorts higher) and every
// press over it reaches it, on its own controls and on those of what lies under it.
class ModalLayersTest : public FrontEndFixture {
protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        // A landscape window, where the night's subtitles reach up to the pause menu's lower buttons.
        engine::Screen::SetResolution(1280, 720);
    }

    // Activates the object and then each ancestor up to the root, because an active object under
    // an inactive parent would still not be shown.
    static void ShowWithParents(GameObject& object) {
        for (engine::Transform* t = &object.transform(); t; t = t->parent()) t->gameObject().SetActive(true);
    }
    static std::string PathOf(const GameObject& object) {
        std::string path = object.name;
        for (const engine::Transform* t = object.transform().parent(); t; t = t->parent()) {
            path = t->gameObject().name + "/" + path;
        }
        return path;
    }
    // Where a press can land on the object: its centre and the centres of its controls.
    static std::vector<engine::Vector2> PressPoints(GameObject& object) {
        std::vector<engine::Vector2> points;
        if (auto centre = engine::UI::ScreenCentreOf(object)) points.push_back(*centre);
        for (engine::Selectable* control : object.GetComponentsInChildren<engine::Selectable>()) {
            if (auto centre = engine::UI::ScreenCentreOf(control->gameObject())) points.push_back(*centre);
        }
        return points;
    }

    // Leaves the modal and its parents active when it returns, so a caller that tests several
    // modals in one scene has to hide each one itself. The ASSERT lines leave only this helper,
    // not the calling test.
    static void ExpectAbove(const std::string& modalPath, const std::vector<std::string>& underPaths) {
        GameObject& modal = ObjectAt(modalPath);
        ShowWithParents(modal);
        for (const std::string& underPath : underPaths) {
            SCOPED_TRACE(modalPath + " over " + underPath);
            GameObject& under = ObjectAt(underPath);
            ShowWithParents(under);
            Step();
            const engine::Canvas* modalCanvas = engine::Canvas::RootOf(modal.transform());
            const engine::Canvas* underCanvas = engine::Canvas::RootOf(under.transform());
            ASSERT_TRUE(modalCanvas && underCanvas);
            EXPECT_GT(modalCanvas->sortingOrder, underCanvas->sortingOrder) << "drawn under it";
            const auto* modalRect = modal.GetComponent<engine::RectTransform>();
            ASSERT_NE(modalRect, nullptr);
            std::vector<engine::Vector2> points = PressPoints(modal);
            // The points of the covered object matter most: a button there that still took presses
            // through the panel would be found at its own centre.
            for (const engine::Vector2& p : PressPoints(under)) points.push_back(p);
            for (const engine::Vector2& p : points) {
                // A covered layer may reach beyond the panel, and a press out there may rightly
                // land on it, so only points within the modal's rectangle are judged.
                if (!engine::RectTransformUtility::RectangleContainsScreenPoint(*modalRect, p)) continue;
                const GameObject* hit = engine::Raycaster::Topmost(p);
                EXPECT_TRUE(hit && hit->transform().IsChildOf(modal.transform()))
                    << "a press at (" << p.x << ", " << p.y << ") reaches " << (hit ? PathOf(*hit) : "nothing");
            }
            // Hidden again so that the next path is measured without this layer in the way.
            under.SetActive(false);
        }
    }
};

TEST_F(ModalLayersTest, ThePauseMenuLiesAboveEveryLayerOfTheNightsItInterrupts) {
    const struct {
        const char* scene;
        std::vector<std::string> under;
    } nights[] = {
        {"FirstNight",
         {"Controller/Controls", "Subtitles/Panel", "Subtitles/CheckIn", "Toilet/InUse", "GuestBed/SleepScreen",
          "DoorWC/BlackScreen"}},
        {"FourthNight", {"Exits/ExitDoor/Prompt", "Exits/FrontDoor/GodRayScreen"}},
        {"FifthNight", {"Countdown", "Onions/Label", "GlitchScreen"}},
        {"ThirdMIDNight", {"GuestBed/SleepScreen"}},
        {"NightMare2", {"JumpScareUi"}},
    };
    for (const auto& night : nights) {
        SCOPED_TRACE(night.scene);
        // The framework has already run SetUp once before the body; this call repeats it so that
        // each night begins from the fixture's starting state and the landscape resolution.
        SetUp();
        engine::SceneManager::LoadScene(night.scene);
        Step(3);
        ExpectAbove("Controller/PauseMenu/Panel", night.under);
    }
}

TEST_F(ModalLayersTest, TheMainMenusPanelsLieAboveTheMenuAndTheFeaturedCard) {
    BootToMenu();
    for (const char* panel : {"Panels/WarningPanel", "Panels/CreditsPanel", "Panels/RemoveAdsPanel",
                              "Panels/UpdatePanel", "Panels/MoreGamesPanel"}) {
        ExpectAbove(panel, {"Canvas/Menu", "Canvas/Share", "Show/MenuOverlay/FeaturedCard"});
        // The next panel would otherwise compete with this one, still active, for the same
        // presses.
        ObjectAt(panel).SetActive(false);
    }
    // The featured card is not listed here: it shares the Show/MenuOverlay parent with this panel,
    // and the strict sorting comparison cannot hold between two objects under one root canvas.
    ExpectAbove("Show/MenuOverlay/MoreGamesPanel", {"Canvas/Menu", "Canvas/Share"});
}

}  // namespace
}  // namespace game
