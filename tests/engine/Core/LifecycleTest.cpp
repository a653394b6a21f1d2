#include <gtest/gtest.h>

#include "Core/GameObject.h"
#include "EngineTest.h"
#include "Recorder.h"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

class LifecycleTest : public EngineTest {
protected:
    static Journal& journal() { return Recorder::Journal(); }
};

TEST_F(LifecycleTest, CreationRunsAwakeThenEnableAndStartsBeforeTheFirstUpdate) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    EXPECT_EQ(journal(), (Journal{"A.Awake", "A.OnEnable"}));
    Step();
    EXPECT_EQ(journal(), (Journal{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

}  // namespace
}  // namespace engine::testing
