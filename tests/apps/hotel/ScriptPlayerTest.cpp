#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Math.h"
#include "EngineTest.h"
#include "Scripts/Player/UICanvasControllerInput.h"
#include "Scripts/Player/mouseLook.h"
#include "Scripts/UI/IntensityValue.h"
#include "hotel/Script.h"
#include "hotel/ScriptPlayer.h"

namespace engine::testing {
namespace {

using Status = hotel::ScriptPlayer::Status;

// A line every frame, and "needle" once, at frame 3000.
class Chatter : public Behaviour {
public:
    void Update() override {
        ++frame_;
        Debug::Log("noise " + std::to_string(frame_));
        if (frame_ == 3000) Debug::Log("needle");
    }

private:
    int frame_ = 0;
};

using ScriptPlayerTest = EngineTest;

// A soak logs for hours before its last expectation: the player keeps the lines an expectation
// still to come can match, and they match as the whole log would (each after the previous match).
TEST_F(ScriptPlayerTest, ALongRunKeepsOnlyTheLinesAnExpectationStillToComeCanMatch) {
    const struct {
        std::string script;
        Status status;
    } cases[] = {
        {"wait 100\nexpect-log needle\nexpect-log \"noise 5999\"\n", Status::Finished},
        {"wait 100\nexpect-log \"noise 5999\"\nexpect-log needle\n", Status::Failed},
        {"expect-log needle 60\nexpect-log needle 10\n", Status::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        SetUp();
        GameObject::Create("Chatter")->AddComponent<Chatter>();
        hotel::ScriptPlayer player(hotel::Script::Parse(c.script, "soak.txt"));
        Status status = Status::Running;
        for (int frame = 0; frame < 20000 && (status = player.BeforeFrame()) == Status::Running; ++frame) Step();
        EXPECT_EQ(status, c.status) << player.failure();
        EXPECT_LT(Debug::Captured().size(), 3u);
    }
}

// The look control sets the camera's pitch every frame from its own: face tells it, so the view
// stays on the point, and a look afterwards turns on from there.
TEST_F(ScriptPlayerTest, FaceTurnsTheViewToThePointAndTheLookGoesOnFromThere) {
    GameObject::Create("Input")->AddComponent<game::UICanvasControllerInput>();
    GameObject* body = GameObject::Create("Player");
    body->tag = "Player";
    GameObject* camera = GameObject::Create("Camera", &body->transform());
    camera->tag = "MainCamera";
    camera->transform().SetLocalPosition(Vector3(0.0f, 1.5f, 0.0f));
    camera->AddComponent<game::mouseLook>()->playerBody = &body->transform();
    const struct {
        Vector3 point;
        float pitch;  // degrees, positive looking down
        float yaw;    // degrees right of +z
    } cases[] = {{{0.0f, 11.5f, 10.0f}, -45.0f, 0.0f}, {{-3.0f, 1.5f - 3.0f, 0.0f}, 45.0f, -90.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        const std::string face = "face " + std::to_string(c.point.x) + " " + std::to_string(c.point.y) + " " +
                                 std::to_string(c.point.z) + "\nframes 3\n";
        hotel::ScriptPlayer player(hotel::Script::Parse(face, "face.txt"));
        while (player.BeforeFrame() == Status::Running) Step();
        const Vector3 view = camera->transform().forward();
        EXPECT_NEAR(-std::asin(view.y) * 57.29578f, c.pitch, 0.01f);
        EXPECT_NEAR(std::atan2(view.x, view.z) * 57.29578f, c.yaw, 0.01f);
        const Vector3 ahead = body->transform().forward();
        EXPECT_NEAR(std::atan2(ahead.x, ahead.z) * 57.29578f, c.yaw, 0.01f) << "the body turns, not the camera";
    }
    game::IntensityValue::MouseSens = 1.0f;
    hotel::ScriptPlayer look(hotel::Script::Parse("look 0 10\nframes 1\n", "look.txt"));
    while (look.BeforeFrame() == Status::Running) Step();
    EXPECT_NEAR(-std::asin(camera->transform().forward().y) * 57.29578f, 35.0f, 0.01f);
}

}  // namespace
}  // namespace engine::testing
