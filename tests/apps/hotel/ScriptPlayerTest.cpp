#include <gtest/gtest.h>

#include <string>

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "EngineTest.h"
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

}  // namespace
}  // namespace engine::testing
