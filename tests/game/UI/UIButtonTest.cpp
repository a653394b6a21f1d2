/*
 * Drives a UI_Button through its pointer handlers and checks scale, clicks, log lines and dimming.
 * The handlers are called directly, so no pointer position or hit test is involved. Clicks and log
 * lines are checked right after a call, while scale changes run over time and need steps before
 * they reach their end value.
 */
#include <gtest/gtest.h>

#include <string>

#include "Core/GameObject.h"
#include "EngineTest.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Core/VibrationsManager.h"
#include "Scripts/UI/UI_Button.h"
#include "UI/Button.h"
#include "UI/CanvasGroup.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// A press-scale button on an object scaled 2 at creation, with the haptic service.
class UIButtonTest : public engine::testing::EngineTest {
protected:
    // The game's scene names, each scene empty.
    void SetUp() override {
        BootWith(std::string(HOTEL_TESTS_DIR) + "/game/Assets", TempDir("data"));
        engine::SceneManager::LoadScene("MainMenu");
        GameObject::Create("Haptics")->AddComponent<VibrationsManager>();
        GameObject* object = GameObject::Create("Press");
        // Set before UI_Button is added; 2 is the scale that the tests expect a release to bring
        // back.
        object->transform().SetLocalScale(Vector3(2.0f));
        object->AddComponent<engine::Button>();
        button = object->AddComponent<UI_Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    float Scale() const { return button->transform().localScale().x; }
    void Down() { button->OnPointerDown({}); }
    void Up() { button->OnPointerUp({}); }
    void Exit() { button->OnPointerExit({}); }

    UI_Button* button = nullptr;
    int clicks = 0;
};

TEST_F(UIButtonTest, APressShrinksToTheSetScaleAndTheReleaseClicksAndRestores) {
    Down();
    EXPECT_TRUE(Logged("Vibration: Selection"));
    StepSeconds(0.25);
    // The pressed scale is absolute: 0.8, not 0.8 * 2 = 1.6.
    EXPECT_EQ(button->transform().localScale(), Vector3(0.8f));
    EXPECT_EQ(clicks, 0);
    Up();
    EXPECT_EQ(clicks, 1);
    StepSeconds(0.25);
    EXPECT_EQ(button->transform().localScale(), Vector3(2.0f));
}

TEST_F(UIButtonTest, ADimmedButtonNeitherScalesNorVibratesNorClicksButNotesTheRelease) {
    button->SetInteractable(false);
    const auto* group = button->GetComponent<engine::CanvasGroup>();
    // The fixture adds no CanvasGroup itself, so one must exist by the time SetInteractable has
    // run.
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 0.6f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(button->GetComponent<engine::Button>()->interactable);
    Down();
    StepSeconds(0.25);
    Up();
    StepSeconds(0.25);
    EXPECT_EQ(Scale(), 2.0f);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(Logged("Vibration:"));
    // The release is still recorded although it produced no click.
    EXPECT_TRUE(button->pointerIsUp());
    button->SetInteractable(true);
    EXPECT_EQ(group->alpha, 1.0f);
}

// Only the button's own group and flag count, not a group above it.
TEST_F(UIButtonTest, AGroupAboveTheButtonDoesNotDimIt) {
    GameObject* parent = GameObject::Create("Panel");
    parent->AddComponent<engine::CanvasGroup>()->interactable = false;
    button->transform().SetParent(&parent->transform());
    Down();
    Up();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIButtonTest, LeavingAfterAQuickReleaseRestoresTheScaleButLeavingWhileHeldDoesNot) {
    Down();
    StepSeconds(0.1);
    Exit();
    EXPECT_FALSE(Logged("Restoring Scale"));
    Up();
    StepSeconds(0.05);
    // Only 0.05 s after the release the scale is still on its way back, so this exit starts a
    // restore; the earlier one, with the pointer down, did not.
    Exit();
    EXPECT_TRUE(Logged("Restoring Scale !!! Press "));
    StepSeconds(0.3);
    EXPECT_EQ(Scale(), 2.0f);
    // Marks the end of the log so far. With the scale already back at 2, another exit must add no
    // line.
    const size_t lines = engine::Debug::Captured().size();
    Exit();
    EXPECT_EQ(engine::Debug::CapturedSince(lines).size(), 0u);
}

}  // namespace
}  // namespace game
