/*
 * Loads scenes from the hotel's real assets and checks that the parts placed in them are wired to
 * each other. The fixture boots the engine with those assets, Open switches to a scene and proves
 * it became the active one, and At looks an object up within that scene alone. Two tests mostly
 * read fields after loading. The chase test also plays the scene forward, so it depends on the
 * navigation mesh, the stairs and the hunter's parts working together.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "Core/GameObject.h"
#include "EngineTest.h"
#include "Navigation/NavMeshAgent.h"
#include "Physics/BoxCollider.h"
#include "Rendering/Light.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Gameplay/Conversations/BrommCollider5.h"
#include "Scripts/Gameplay/Conversations/ColliderTableMIDnight3.h"
#include "Scripts/Gameplay/Onions/OnionManager.h"
#include "Scripts/Gameplay/Onions/Timer.h"
#include "Scripts/Gameplay/Onions/onionD.h"
#include "Scripts/Gameplay/Scares/BrommCaches.h"
#include "Scripts/Gameplay/Scares/BrommWalkForward.h"
#include "Scripts/Gameplay/Scares/FlickeringLight.h"
#include "Scripts/Gameplay/Scares/IfBrommCatchsYou.h"
#include "Scripts/Gameplay/Scares/enemyFollow.h"
#include "Scripts/Gameplay/Scares/gilich.h"

namespace game {
namespace {

using engine::GameObject;

class LastNightsSceneTest : public engine::testing::EngineTest {
protected:
    void SetUp() override { BootWith(HOTEL_ASSETS_DIR, TempDir("data")); }
    // A failed ASSERT here returns from Open only, not from the calling test, which then goes on
    // with whatever scene is active.
    static void Open(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), scene);
    }
    static GameObject& At(const char* path) { return ObjectAt(path, engine::PathScope::ActiveScene); }
};

TEST_F(LastNightsSceneTest, TheFifthNightHoldsFortyOnionsTheCountdownTheBlockerAndTheHunter) {
    Open("FifthNight");
    std::set<std::tuple<int, int, int>> spots;
    const auto onions = GameObject::FindObjectsOfType<onionD>();
    for (onionD* onion : onions) {
        const engine::Vector3 p = onion->transform().position();
        // Positions are cut to tenths so that near-duplicates collapse into one entry: x values of
        // 1.23 and 1.27 both become 12. Two onions that match on all three axes leave the set
        // smaller than 40.
        spots.insert({int(p.x * 10), int(p.y * 10), int(p.z * 10)});
        EXPECT_TRUE(p.y == 0.3f || p.y == 4.3f) << onion->gameObject().name;
        EXPECT_TRUE(onion->OnionSoundPickUp) << onion->gameObject().name;
    }
    EXPECT_EQ(onions.size(), 40u);
    EXPECT_EQ(spots.size(), 40u);
    EXPECT_TRUE(At("Onions").GetComponent<OnionManager>()->OLText);

    auto* timer = At("Countdown").GetComponent<Timer>();
    EXPECT_TRUE(timer->TextT && timer->Bromm1 && timer->BrommFollowing);
    GameObject& hunter = At("BrommFollowing");
    EXPECT_FALSE(hunter.activeSelf());
    EXPECT_TRUE(hunter.GetComponent<BrommCaches>());
    auto* follow = hunter.GetComponent<enemyFollow>();
    EXPECT_EQ(follow->Enemy.TryGet(), hunter.GetComponent<engine::NavMeshAgent>());
    EXPECT_EQ(&follow->Player->gameObject(), GameObject::FindWithTag("Player"));

    // Read before the first step, because the blocker is switched on during the two steps that
    // follow.
    EXPECT_FALSE(At("Blocker").activeSelf()) << "left out of the navigation mesh's build";
    Step(2);
    EXPECT_TRUE(At("Blocker").activeSelf());
    EXPECT_FALSE(At("Countdown").activeSelf());
    EXPECT_TRUE(At("FlickerLight").GetComponent<FlickeringLight>()->targetLight);
    auto* trap = At("GlitchTrap").GetComponent<gilich>();
    EXPECT_TRUE(trap->GlichSound && trap->Colliders && trap->glichAnim);
    auto* host = At("Reception5/Desk").GetComponent<BrommCollider5>();
    EXPECT_EQ(host->sceneIndex, 6);
    EXPECT_TRUE(host->Subtitle && host->BrommText && host->PlayerText && host->Timer && host->StopCollider &&
                host->musicAction);
}

TEST_F(LastNightsSceneTest, TheHunterClimbsTheStairsAfterAGuestUpstairsOnceTheBlockerIsGone) {
    Open("FifthNight");
    Step(2);
    At("Blocker").SetActive(false);
    GameObject* guest = GameObject::FindWithTag("Player");
    guest->transform().SetPosition({0.0f, 5.1f, 1.0f});
    At("BrommFollowing").SetActive(true);
    // The hunter can be destroyed by its own catch, so it is held by a Ref that turns empty
    // instead of a plain pointer.
    const engine::Ref<GameObject> hunter(&At("BrommFollowing"));
    float highest = 0.0f;
    // Runs at most 1800 steps and ends early once the hunter is gone. The second test of the Ref
    // is needed because the step just taken may have destroyed it.
    for (int i = 0; i < 60 * 30 && hunter; ++i) {
        Step();
        if (hunter) highest = std::max(highest, hunter->transform().position().y);
    }
    EXPECT_GT(highest, 3.5f) << "the hunter reached the upstairs floor";
    EXPECT_TRUE(Logged("BrommCaches: no scene loader; the jump scare is not loaded"))
        << "and caught the guest there (no loader runs in this fixture)";
}

TEST_F(LastNightsSceneTest, TheChaseHostCarriesItsCatchBoxAndTheMidNightHostItsSubtitles) {
    Open("NightMare2");
    GameObject& runner = At("BrommRunning");
    EXPECT_TRUE(runner.GetComponent<IfBrommCatchsYou>());
    EXPECT_FLOAT_EQ(runner.GetComponent<BrommWalkForward>()->speed, 4.0f);
    EXPECT_TRUE(runner.GetComponent<engine::BoxCollider>()->isTrigger());

    Open("ThirdMIDNight");
    auto* host = At("ReceptionMIDnight3/Desk").GetComponent<ColliderTableMIDnight3>();
    EXPECT_EQ(host->sceneIndex, 5);
    EXPECT_TRUE(host->Subtitle && host->BrommText && host->PlayerText && host->E_UiLocked);
    // At returns a reference and so has no null to give for a missing path; a throw is what marks
    // a door as absent.
    EXPECT_NO_THROW(At("Door1"));
    EXPECT_NO_THROW(At("Door5"));
}

}  // namespace
}  // namespace game
