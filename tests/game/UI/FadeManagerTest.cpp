/*
 * Each test builds a fade object through MakeFade, starts it with Play and moves engine time
 * forward in steps, reading the panel's alpha and the count of continuations in between. The
 * fixture's panel member points at the panel made last, so a test that makes several fades checks
 * the newest one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Core/GameObject.h"
#include "EngineTest.h"
#include "Scripts/UI/FadeManager.h"
#include "Time/Time.h"
#include "UI/CanvasGroup.h"

namespace game {
namespace {

using engine::CanvasGroup;
using engine::GameObject;

// A fade object with its black panel one level down, as the scenes hold it.
class FadeManagerTest : public engine::testing::EngineTest {
protected:
    // The game's scene names, each scene empty.
    void SetUp() override { BootWith(std::string(HOTEL_TESTS_DIR) + "/game/Assets", TempDir("data")); }
    FadeManager* MakeFade(const char* name, bool withPanel = true) {
        GameObject* root = GameObject::Create(name);
        // The panel has to exist before the FadeManager is added, because the component looks it
        // up once and does not see one that comes later.
        if (withPanel) panel = GameObject::Create("BlackPanel", &root->transform())->AddComponent<CanvasGroup>();
        return root->AddComponent<FadeManager>();
    }
    CanvasGroup* panel = nullptr;
    int calls = 0;
};

// from and to are the alphas expected right after Play and at the end; seconds is the time the
// fade should really take, which differs from duration where that is zero, negative or not a
// number.
struct FadeCase {
    const char* name;
    bool fade;
    float duration;
    float startAlpha;
    float from, to;
    double seconds;
};

TEST_F(FadeManagerTest, FadesJumpToTheirStartAndReachTheOtherEndAfterTheirDuration) {
    // NaN fails every ordered comparison, so a check written as duration <= 0 would let it
    // through; its row holds the one-second fallback to that case too.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const FadeCase cases[] = {
        {"to black, 1 s", true, 1.0f, 0.0f, 0.0f, 1.0f, 1.0},
        {"to black from black", true, 1.0f, 1.0f, 0.0f, 1.0f, 1.0},
        {"from black on a clear panel", false, 1.0f, 0.0f, 1.0f, 0.0f, 1.0},
        {"to black, 0.5 s", true, 0.5f, 0.3f, 0.0f, 1.0f, 0.5},
        {"zero gives 1 s", true, 0.0f, 0.0f, 0.0f, 1.0f, 1.0},
        {"-1 gives 1 s", true, -1.0f, 0.0f, 0.0f, 1.0f, 1.0},
        {"not a number gives 1 s", false, nan, 0.5f, 1.0f, 0.0f, 1.0},
        {"from black, 2 s", false, 2.0f, 1.0f, 1.0f, 0.0f, 2.0},
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        FadeManager* fade = MakeFade(c.name);
        panel->alpha = c.startAlpha;
        calls = 0;
        fade->Play(
            c.fade, [this] { ++calls; }, c.duration);
        EXPECT_EQ(panel->alpha, c.from);
        // The two steps bracket the end: for the 0.5 s row they stop at 0.4 s, still under way,
        // and at 0.55 s, just past it.
        StepSeconds(c.seconds - 0.1);
        EXPECT_EQ(calls, 0);
        EXPECT_GT(std::abs(panel->alpha - c.from), 0.0f);
        EXPECT_NE(panel->alpha, c.to);
        StepSeconds(0.15);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(panel->alpha, c.to);
        StepSeconds(1.0);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(FadeManagerTest, WithoutAContinuationTheFadeStillRuns) {
    FadeManager* fade = MakeFade("Fade");
    fade->Play(true, nullptr, 0.5f);
    StepSeconds(0.6);
    EXPECT_EQ(panel->alpha, 1.0f);
}

// Without a panel the continuation is dropped, not run at once, so a caller that waits for it
// would wait for ever.
TEST_F(FadeManagerTest, WithoutAPanelNothingChangesAndNothingIsCalledBack) {
    FadeManager* fade = MakeFade("Fade", false);
    fade->Play(
        true, [this] { ++calls; }, 0.5f);
    StepSeconds(2.0);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Logged("has no black panel"));
}

// A panel added after creation is not seen, and one on an inactive child is not found.
TEST_F(FadeManagerTest, ThePanelIsLookedUpOnceAmongActiveChildren) {
    GameObject* root = GameObject::Create("Fade");
    GameObject* hidden = GameObject::Create("Hidden", &root->transform());
    hidden->SetActive(false);
    hidden->AddComponent<CanvasGroup>();
    auto* fade = root->AddComponent<FadeManager>();
    auto* late = GameObject::Create("Late", &root->transform())->AddComponent<CanvasGroup>();
    late->alpha = 0.25f;
    fade->Play(
        true, [this] { ++calls; }, 0.5f);
    StepSeconds(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(late->alpha, 0.25f);
}

TEST_F(FadeManagerTest, TheInstanceIsTheFadeEnabledLastAndOutlivesItsObject) {
    FadeManager* first = MakeFade("First");
    FadeManager* second = MakeFade("Second");
    EXPECT_EQ(FadeManager::Instance.TryGet(), second);
    // Switching the first off and on makes it the one enabled last; deactivating the second, which
    // is no longer the instance, then changes nothing.
    first->SetEnabled(false);
    first->SetEnabled(true);
    EXPECT_EQ(FadeManager::Instance.TryGet(), first);
    second->gameObject().SetActive(false);
    EXPECT_EQ(FadeManager::Instance.TryGet(), first);
    engine::Object::DestroyImmediate(&first->gameObject());
    EXPECT_FALSE(FadeManager::Instance);
    EXPECT_NE(FadeManager::Instance.id(), 0u);
}

TEST_F(FadeManagerTest, AFadeStandsStillWhileTimeIsStopped) {
    FadeManager* fade = MakeFade("Fade");
    fade->Play(
        true, [this] { ++calls; }, 1.0f);
    StepSeconds(0.5);
    const float half = panel->alpha;
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(3.0);
    EXPECT_EQ(panel->alpha, half);
    EXPECT_EQ(calls, 0);
    engine::Time::SetTimeScale(1.0f);
    // Only scaled time counts: 0.5 s before the stop and 0.6 s after it make 1.1 s, enough for the
    // 1 s fade.
    StepSeconds(0.6);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(panel->alpha, 1.0f);
}

}  // namespace
}  // namespace game
