/*
 * Loads three night scenes in turn and checks that their conversation objects are wired to the
 * subtitle panel. A table drives one loop: each row boots the engine again, creates the save
 * store, loads the scene, looks objects up by path and checks their components. Two rules run
 * across the rows: the conversation keys must not repeat, and by the end of a row the log may hold
 * nothing but plain messages.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "EngineTest.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Core/SaveTasks.h"
#include "Scripts/Gameplay/Conversations/ColliderTable.h"
#include "Scripts/Gameplay/Conversations/ColliderTable2.h"
#include "Scripts/Gameplay/Conversations/TriggerEnter01.h"
#include "Scripts/Gameplay/Conversations/WTF.h"
#include "Scripts/Player/InteractKey.h"

namespace game {
namespace {

using engine::GameObject;

class ConversationScenesTest : public engine::testing::EngineTest {
protected:
    void SetUp() override { BootWith(HOTEL_ASSETS_DIR, TempDir("data")); }
    static GameObject* Find(const std::string& path) {
        return engine::SceneManager::FindByPath(path, engine::PathScope::ActiveScene);
    }
    // Everything the scene's conversation parts report about their wiring.
    static std::string Complaints() {
        // Warnings and errors alike are collected, from the whole captured log and not just from
        // conversation parts, so an empty string means that nothing but plain messages was logged.
        std::string found;
        for (const auto& line : engine::Debug::Captured()) {
            if (line.type == engine::LogType::Log) continue;
            found += line.text + "\n";
        }
        return found;
    }
};

TEST_F(ConversationScenesTest, EachNightsConversationPartsAreWiredToTheScenesSubtitlePanel) {
    const struct {
        const char* scene;
        const char* conversation;
        bool checkIn;
    } nights[] = {
        {"FirstNight", "Reception/Desk", true},
        {"SecondNight", "Reception2/Desk", false},
        {"FourthNight", nullptr, false},
    };
    std::set<int> keys;
    for (const auto& night : nights) {
        SCOPED_TRACE(night.scene);
        // A folder per night keeps a record written in one scene out of the next. The store is
        // created before the scene loads, so it exists when the scene's components start.
        BootWith(HOTEL_ASSETS_DIR, TempDir(night.scene));
        GameObject::Create("Store")->AddComponent<SaveTasks>();
        engine::SceneManager::LoadScene(night.scene);
        Step(2);
        GameObject* next = Find("Subtitles/Panel/NextLine");
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next->GetComponent<InteractKey>(), nullptr);
        EXPECT_FALSE(Find("Subtitles/Panel")->activeSelf());
        if (night.checkIn) {
            ASSERT_NE(Find("Reception/CheckIn"), nullptr);
            EXPECT_NE(Find("Reception/CheckIn")->GetComponent<TriggerEnter01>(), nullptr);
            EXPECT_FALSE(Find("Reception/Desk")->activeSelf()) << "the desk waits for the check-in";
            Find("Reception/Desk")->SetActive(true);
            Step(2);
        }
        if (night.conversation) {
            GameObject* desk = Find(night.conversation);
            ASSERT_NE(desk, nullptr);
            auto* talk = desk->GetComponent<ConverationHandler>();
            ASSERT_NE(talk, nullptr);
            EXPECT_TRUE(keys.insert(talk->sceneIndex).second) << "each conversation keys its own record";
            EXPECT_EQ(talk->Subtitle.get(), Find("Subtitles/Panel"));
            EXPECT_EQ(desk->transform().GetChild(0)->gameObject().name, "HostPoint");
        } else {
            EXPECT_NE(Find("Outcry")->GetComponent<WTF>(), nullptr);
        }
        // Gives the restore, which waits 0.1 s, time to run and log its complaints before they are
        // read.
        StepSeconds(0.2);
        EXPECT_EQ(Complaints(), "");
    }
}

}  // namespace
}  // namespace game
