// Labels outside a canvas stand in the 3D view at their objects, facing the camera, hidden behind
// what stands in front of them.
#include <gtest/gtest.h>

#include <string>

#include "Core/GameObject.h"
#include "Rendering/Camera.h"
#include "Rendering/MeshRenderer.h"
#include "UI/Canvas.h"
#include "UI/Text.h"
#include "WindowTest.h"

namespace engine::testing {
namespace {

class WorldTextTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        eye_ = GameObject::Create("Eye");
        eye_->tag = "MainCamera";
        eye_->AddComponent<Camera>()->backgroundColor = Color(0.05f, 0.05f, 0.05f, 1.0f);
        label_ = GameObject::Create("Label");
        label_->transform().SetPosition({0, 0, 3});
        text_ = label_->AddComponent<Text>();
        // A string, not a literal: GCC 12 takes assigning a one-letter literal here for an
        // overlapping copy when it inlines it in a Release build (-Wrestrict).
        text_->text = std::string("E");
        text_->fontSize = 48;
        text_->alignment = TextAnchor::MiddleCenter;
    }

    // Near-white pixels around the middle of the frame.
    static int Letters() { return Frame().BrightPixels(560, 280, 160, 160, 180.0f); }

    GameObject* eye_ = nullptr;
    GameObject* label_ = nullptr;
    Text* text_ = nullptr;
};

TEST_F(WorldTextTest, ALabelStandsAtItsObjectAndHidesWithIt) {
    Step();
    EXPECT_GT(Letters(), 100);
    EXPECT_EQ(Frame().BrightPixels(0, 0, 400, 720, 180.0f), 0) << "nowhere else";
    label_->SetActive(false);
    Step();
    EXPECT_EQ(Letters(), 0);
    label_->SetActive(true);
    text_->SetEnabled(false);
    Step();
    EXPECT_EQ(Letters(), 0);
}

TEST_F(WorldTextTest, ALabelFacesTheCameraFromAnySide) {
    eye_->transform().SetPosition({3, 0, 3});
    eye_->transform().SetRotation(math::Euler(0, -90, 0));
    Step();
    EXPECT_GT(Letters(), 100) << "seen from the east as from the south";
}

TEST_F(WorldTextTest, AWallInFrontHidesALabel) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition({0, 0, 2});
    wall->transform().SetLocalScale({4, 4, 0.2f});
    wall->AddComponent<MeshRenderer>()->color = Color(0.3f, 0.2f, 0.15f, 1.0f);
    Step();
    EXPECT_EQ(Letters(), 0);
    wall->transform().SetPosition({0, 0, 5});
    Step();
    EXPECT_GT(Letters(), 100) << "in front of the wall it shows";
}

// Once drawn in the 3D view, a label that gets a canvas as its parent leaves the view, and comes
// back when it leaves the canvas.
TEST_F(WorldTextTest, ALabelThatComesUnderACanvasLeavesTheViewAndComesBackWithout) {
    Step();
    ASSERT_GT(Letters(), 100);
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetPosition({0, 0, 3});
    holder->AddComponent<Canvas>();
    label_->transform().SetParent(&holder->transform(), true);
    Step();
    EXPECT_EQ(Letters(), 0) << "under a canvas";
    label_->transform().SetParent(nullptr, true);
    label_->transform().SetPosition({0, 0, 3});
    Step();
    EXPECT_GT(Letters(), 100) << "out of it again";
}

}  // namespace
}  // namespace engine::testing
