/*
 * Checks that the labels drawn in OnGUI can be read back after a frame with their position, text
 * and style, and that the list holds the last frame alone. A small behaviour draws one label until
 * told to stop.
 */
#include <gtest/gtest.h>

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "EngineTest.h"
#include "UI/GUI.h"

namespace engine::testing {
namespace {

class Readout : public Behaviour {
public:
    bool draw = true;
    void OnGUI() override {
        if (!draw) return;
        GUIStyle style;
        style.fontSize = 30;
        style.normal.textColor = {1, 0, 0, 1};
        GUI::Label({20, 20, 300, 60}, "FPS: 0.0", style);
    }
};

class GUITest : public EngineTest {};

TEST_F(GUITest, TheLabelsOfTheLastRenderedFrameAreKeptAndNoOlderOnes) {
    auto* readout = GameObject::Create("Readout")->AddComponent<Readout>();
    // Two frames draw the label twice, so a size of 1 shows that the list starts afresh.
    Step(2);
    ASSERT_EQ(GUI::drawn().size(), 1u);
    const GUI::DrawnLabel& label = GUI::drawn().front();
    EXPECT_EQ(label.position, (Rect{20, 20, 300, 60}));
    EXPECT_EQ(label.text, "FPS: 0.0");
    EXPECT_EQ(label.fontSize, 30);
    EXPECT_EQ(label.textColor, Color(1, 0, 0, 1));

    readout->draw = false;
    Step();
    EXPECT_TRUE(GUI::drawn().empty());
}

}  // namespace
}  // namespace engine::testing
