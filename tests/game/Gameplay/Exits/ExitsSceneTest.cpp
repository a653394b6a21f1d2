/*
 * Loads whole night scenes from the hotel assets and checks that the exits and the party entry are
 * wired to their parts and start in the right state. No test walks the guest or presses a key.
 * Control runs from BootWith through Load, which steps a few frames, to ExpectNoWarnings, which
 * reads the captured log, and then to One, which fetches the single component whose fields are
 * compared. ASSERT guards a pointer before its fields are read, so a missing component fails its
 * test instead of crashing the run.
 */
#include <gtest/gtest.h>

#include <string>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "EngineTest.h"
#include "Rendering/Volume.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Gameplay/Exits/ExitDoorManager.h"
#include "Scripts/Gameplay/Exits/ExitZudiz.h"
#include "Scripts/Gameplay/Exits/JustLocked.h"
#include "Scripts/Gameplay/PartyRoom/ExitGame1.h"
#include "Scripts/Gameplay/PartyRoom/GoParty.h"

namespace game {
namespace {

using engine::GameObject;

// The nights as the game loads them: every exit and the party room's entry come with all their parts.
class ExitsSceneTest : public engine::testing::EngineTest {
protected:
    void SetUp() override { BootWith(HOTEL_ASSETS_DIR, TempDir("data")); }
    static void Load(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        Step(3);
    }
    static void ExpectNoWarnings() {
        // Every captured line that is not a plain log entry fails, with its text in the message.
        // Call it after Load, so that what the scene reports in its first frames is already
        // captured.
        for (const engine::LogLine& line : engine::Debug::Captured())
            EXPECT_EQ(line.type, engine::LogType::Log) << line.text;
    }
    template <class T>
    static T* One() {
        // The search has to reach inactive objects too: ExitGame1 sits on the party room, which is
        // hidden when the scene starts. None and several both give null, so a duplicated exit
        // fails the same assertion as a missing one.
        auto found = GameObject::FindObjectsOfType<T>(true);
        return found.size() == 1 ? found.front() : nullptr;
    }
};

TEST_F(ExitsSceneTest, TheFourthNightHoldsTheThreeExitsWired) {
    Load("FourthNight");
    ExpectNoWarnings();
    auto* exit = One<ExitDoorManager>();
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->m_InteractAnimator);
    ASSERT_TRUE(exit->m_ExitGlobalVolume);
    EXPECT_EQ(exit->m_ExitGlobalVolume->weight, 0.0f) << "the white-out waits for the exit";
    auto* front = One<ExitZudiz>();
    ASSERT_NE(front, nullptr);
    EXPECT_FALSE(front->GoDRAYImage->activeSelf());
    EXPECT_FALSE(front->GUDRAY->activeSelf());
    EXPECT_TRUE(front->GodraySound && front->E_UiLocked && front->OpenDoors && front->GoDRAYImageAnim);
    auto* locked = One<JustLocked>();
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(locked->LockSound && locked->E_UiLocked);
}

TEST_F(ExitsSceneTest, TheThirdAndFourthNightsHideThePartyBehindRoomSeven) {
    for (const char* scene : {"ThirdNight", "FourthNight"}) {
        SCOPED_TRACE(scene);
        // SetUp has already booted once; booting again for each scene, with a data directory named
        // after it, keeps the third night's log and state out of the fourth night's checks.
        BootWith(HOTEL_ASSETS_DIR, TempDir(scene));
        Load(scene);
        ExpectNoWarnings();
        auto* entry = One<GoParty>();
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->party);
        EXPECT_EQ(entry->party->name, "PartyRoom");
        EXPECT_FALSE(entry->party->activeSelf());
        EXPECT_EQ(entry->mainGame->name, "World");
        ASSERT_TRUE(entry->m_Volume);
        EXPECT_EQ(entry->m_Volume->profile->name, "Night");
        EXPECT_EQ(entry->m_HiddenSecretProfile->name, "Party");
        auto* exit = One<ExitGame1>();
        ASSERT_NE(exit, nullptr);
        // Comparing addresses shows that ExitGame1 is on the hidden party object itself, not on a
        // child or elsewhere.
        EXPECT_EQ(&exit->gameObject(), entry->party.TryGet()) << "the stay starts when the room is shown";
        EXPECT_EQ(exit->mainGame.TryGet(), entry->mainGame.TryGet());
    }
}

}  // namespace
}  // namespace game
