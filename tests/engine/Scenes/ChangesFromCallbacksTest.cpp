#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Core/World.h"
#include "EngineTest.h"
#include "Scenes/SceneManager.h"
#include "TestComponents.h"

namespace engine::testing {
namespace {

class ChangesFromCallbacksTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Meddler::Hooks().clear();
        Recorder::Journal().clear();
    }
    void TearDown() override {
        Meddler::Hooks().clear();
        EngineTest::TearDown();
    }

    // Every object alive, none half destroyed, none left behind in a scene that was unloaded.
    static void ExpectOnlyLiveObjects() {
        for (GameObject* go : World::Current().objects()) {
            ASSERT_TRUE(Ref<GameObject>(go));
            EXPECT_FALSE(World::Current().IsBeingDestroyed(*go)) << go->name;
            EXPECT_TRUE(go->scene().isLoaded()) << go->name;
        }
    }
};

void DestroyNow(const char* name) {
    if (GameObject* go = GameObject::Find(name)) Object::DestroyImmediate(go);
}

// Each hook runs once, from the first callback of its kind: during the load of "Meddled" made
// outside a frame (Awake, OnEnable), in the first frame (Start), or while the load of "First"
// destroys the scene (OnDestroy). Under AddressSanitizer a stale pointer in any of these paths
// is a finding; here the world must come out holding only live objects, in the scene asked last.
TEST_F(ChangesFromCallbacksTest, CallbacksThatDestroyObjectsOrLoadScenesLeaveASoundWorld) {
    std::string asked;
    struct Action {
        const char* name;
        std::function<void(Meddler&)> run;
    };
    const Action actions[] = {
        {"load another scene", [&](Meddler&) { SceneManager::LoadScene(asked = "Second"); }},
        {"load its own scene again", [&](Meddler&) { SceneManager::LoadScene(asked = "Meddled"); }},
        {"destroy the other roots", [](Meddler&) { DestroyNow("B"), DestroyNow("C"); }},
        {"destroy its own object", [](Meddler& m) { Object::DestroyImmediate(&m.gameObject()); }},
        {"destroy a child still to be woken", [](Meddler&) { DestroyNow("B1"); }},
    };
    for (const char* callback : {"Awake", "OnEnable", "Start", "OnDestroy"}) {
        for (const Action& action : actions) {
            SCOPED_TRACE(std::string(callback) + ": " + action.name);
            Meddler::Hooks()[callback] = action.run;
            SceneManager::LoadScene(asked = "Meddled");
            Step(2);
            ExpectOnlyLiveObjects();
            SceneManager::LoadScene(asked = "First");
            Step(2);
            ExpectOnlyLiveObjects();
            EXPECT_EQ(SceneManager::GetActiveScene().name(), asked);
            Meddler::Hooks().clear();
        }
    }
}

TEST_F(ChangesFromCallbacksTest, ADeferredDestroyFromOnDestroyWaitsForTheNextFlushOnceThePassLimitIsReached) {
    // Every OnDestroy destroys a new object like itself: without the limit the flush never ends.
    std::function<void(Meddler&)> respawn = [&](Meddler&) {
        GameObject* again = GameObject::Create("Again");
        again->AddComponent<Meddler>();
        Meddler::Hooks()["OnDestroy"] = respawn;
        Object::Destroy(again);
    };
    GameObject* first = GameObject::Create("Again");
    first->AddComponent<Meddler>();
    Meddler::Hooks()["OnDestroy"] = respawn;
    Object::Destroy(first);
    auto destroyed = [] {
        return std::count(Recorder::Journal().begin(), Recorder::Journal().end(), "Again.OnDestroy");
    };
    Step();
    EXPECT_EQ(destroyed(), World::kDestroyPassLimit);
    Step();
    EXPECT_EQ(destroyed(), 2 * World::kDestroyPassLimit);
    Meddler::Hooks().clear();
    Step();
    ExpectOnlyLiveObjects();
}

}  // namespace
}  // namespace engine::testing
