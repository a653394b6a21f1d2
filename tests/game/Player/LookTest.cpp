/*
 * Feeds look-pad drags through UICanvasControllerInput and measures how far the view turns. The
 * mouseLook on the camera splits a drag: the horizontal part turns the player body, the vertical
 * part pitches the camera, which is the body's child. Both are scaled by the static
 * IntensityValue::MouseSens, so a test sets that before dragging. Two further tests cover the
 * static flag of Sleep and the hand-over from StandUpAnimation to the player.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Core/GameObject.h"
#include "Core/Math.h"
#include "EngineTest.h"
#include "Scripts/Player/Sleep.h"
#include "Scripts/Player/StandUpAnimation.h"
#include "Scripts/Player/UICanvasControllerInput.h"
#include "Scripts/Player/mouseLook.h"
#include "Scripts/UI/IntensityValue.h"
#include "Time/Time.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class LookTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        input = GameObject::Create("Input")->AddComponent<UICanvasControllerInput>();
        body = GameObject::Create("Player");
        camera = GameObject::Create("Camera", &body->transform());
        camera->AddComponent<mouseLook>()->playerBody = &body->transform();
        Step();
    }
    // One frame with a look-pad drag of `d`.
    void Drag(Vector2 d) {
        input->VirtualLookInput(d);
        Step();
    }
    // Degrees the body has turned right of +z, and the camera's pitch (positive looking down).
    float Yaw() const {
        const Vector3 f = body->transform().forward();
        // With x first, atan2 gives 0 for a body facing +z and 90 for one facing +x; 57.29578
        // converts radians to degrees.
        return std::atan2(f.x, f.z) * 57.29578f;
    }
    float Pitch() const {
        const Vector3 f = camera->transform().forward();
        // Rounding can push f.y slightly past 1, where asin returns NaN, hence the clamp. The
        // minus sign makes looking down positive.
        return -std::asin(engine::math::Clamp(f.y, -1.0f, 1.0f)) * 57.29578f;
    }

    UICanvasControllerInput* input = nullptr;
    GameObject* body = nullptr;
    GameObject* camera = nullptr;
};

// Degrees are drag units times the factor: 30 units at 0.32 give 9.6.
TEST_F(LookTest, ADragTurnsByTheSensitivityFactorPerUnit) {
    const struct {
        float factor;
        float expectedDegrees;
    } cases[] = {{1.0f, 30.0f}, {0.32f, 9.6f}, {0.6f, 18.0f}, {0.2f, 6.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        IntensityValue::MouseSens = c.factor;
        // Yaw adds up from case to case, so it is set back here; the pitch returns to zero through
        // the opposite drag that ends the case.
        body->transform().SetRotation(engine::math::Euler(0.0f, 0.0f, 0.0f));
        Drag({30.0f, 0.0f});
        EXPECT_NEAR(Yaw(), c.expectedDegrees, 0.01f) << "dragging right turns the body right";
        Drag({0.0f, 30.0f});
        EXPECT_NEAR(Pitch(), -c.expectedDegrees, 0.01f) << "dragging up tilts the view up";
        Drag({0.0f, -30.0f});
        EXPECT_NEAR(Pitch(), 0.0f, 0.01f);
    }
}

// At 0.6 a drag of -1000 asks for 600 degrees and stops at 90. Dragging back 50 units takes off 30
// and lands on 60, which would fail if the excess had been stored.
TEST_F(LookTest, ThePitchStopsAtStraightUpAndStraightDownAndTheCameraNeverYaws) {
    IntensityValue::MouseSens = 0.6f;
    Drag({0.0f, -1000.0f});
    EXPECT_NEAR(Pitch(), 90.0f, 0.01f);
    Drag({0.0f, 50.0f});
    EXPECT_NEAR(Pitch(), 60.0f, 0.01f) << "the clamp leaves no slack to unwind";
    Drag({0.0f, 1000.0f});
    EXPECT_NEAR(Pitch(), -90.0f, 0.01f);
    Drag({100.0f, 0.0f});
    // A pure pitch turns about the local right axis and leaves that axis where it was; any yaw or
    // roll would move it.
    const Vector3 side = camera->transform().localRotation() * engine::math::Right;
    EXPECT_NEAR(glm::distance(side, engine::math::Right), 0.0f, 1e-4f) << "the camera only pitches";
}

TEST_F(LookTest, AFrameWithoutADragDoesNotTurnTheView) {
    IntensityValue::MouseSens = 0.32f;
    Drag({100.0f, 100.0f});
    const float yaw = Yaw();
    const float pitch = Pitch();
    Step(5);
    EXPECT_FLOAT_EQ(Yaw(), yaw);
    EXPECT_FLOAT_EQ(Pitch(), pitch);
}

TEST_F(LookTest, SleepingRaisesTheFlagAndGivesNormalTimeBack) {
    Sleep::SLP = true;
    auto* sleep = GameObject::Create("SleepView")->AddComponent<Sleep>();
    Step();
    EXPECT_FALSE(Sleep::SLP) << "cleared when a sleep object starts";
    engine::Time::SetTimeScale(0.0f);
    sleep->sleep();
    EXPECT_TRUE(Sleep::SLP);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LookTest, StandingUpActivatesThePlayerAndRemovesTheAnimationObject) {
    body->SetActive(false);
    auto* standUp = GameObject::Create("StandUp")->AddComponent<StandUpAnimation>();
    standUp->Player = body;
    // The Ref turns false once its object is destroyed, which a raw pointer could not show.
    const engine::Ref<GameObject> standing(&standUp->gameObject());
    standUp->FinishStandUp();
    Step();
    EXPECT_TRUE(body->activeSelf());
    EXPECT_FALSE(standing);
}

}  // namespace
}  // namespace game
