/*
 * Checks the narrator's transcript: labels are created, changed, hidden or moved between calls of
 * Observe, and the text written since SetUp is compared as a whole at the end. The fixture hands
 * the narrator a stream in memory, which Told reads back. Each look tells the labels as they stand
 * at that call, so the order of changes and looks is what is being tested.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Core/GameObject.h"
#include "EngineTest.h"
#include "Scenes/SceneManager.h"
#include "UI/Button.h"
#include "UI/Text.h"
#include "hotel/Narrator.h"

namespace engine::testing {
namespace {

// A subtitle panel with the host's and the guest's labels and a next-line button, a caption row,
// and a sign that is neither.
class NarratorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The stream keeps its address and length in buffer and size. Both are up to date only
        // after a flush or a close, and the buffer may move as it grows, so Told flushes before it
        // reads them.
        out = open_memstream(&buffer, &size);
        GameObject* subtitles = GameObject::Create("Subtitles");
        GameObject* panel = GameObject::Create("Panel", &subtitles->transform());
        host = GameObject::Create("BrommText", &panel->transform())->AddComponent<Text>();
        guest = GameObject::Create("PlayerText", &panel->transform())->AddComponent<Text>();
        GameObject* next = GameObject::Create("NextLine", &panel->transform());
        next->AddComponent<Button>();
        GameObject::Create("Label", &next->transform())->AddComponent<Text>()->text = "NEXT";
        GameObject* captions = GameObject::Create("Captions");
        caption = GameObject::Create("Dawn", &captions->transform())->AddComponent<Text>();
        GameObject::Create("Sign")->AddComponent<Text>()->text = "Room 5";
    }
    void TearDown() override {
        // Closing comes before freeing: it writes out what is left and may still change the
        // pointer that free is given.
        std::fclose(out);
        std::free(buffer);
        EngineTest::TearDown();
    }
    std::string Told() {
        std::fflush(out);
        return std::string(buffer, size);
    }

    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* out = nullptr;
    Text* host = nullptr;
    Text* guest = nullptr;
    Text* caption = nullptr;
};

TEST_F(NarratorTest, TellsTheSceneAndEachShownLineOncePerShowingWithItsSpeaker) {
    hotel::Narrator narrator(out);
    host->text = "Good evening.";
    narrator.Observe();
    narrator.Observe();
    // The guest's label gets its text while hidden, so this look adds nothing; the next one finds
    // it shown and adds "Guest: Hello."
    guest->gameObject().SetActive(false);
    guest->text = "Hello.";
    narrator.Observe();
    guest->gameObject().SetActive(true);
    host->gameObject().SetActive(false);
    narrator.Observe();
    host->gameObject().SetActive(true);
    caption->text = "Dawn.";
    narrator.Observe();
    const std::string scene = SceneManager::GetActiveScene().name();
    EXPECT_EQ(Told(), "== " + scene + "\nHost: Good evening.\nGuest: Hello.\nHost: Good evening.\nDawn.\n")
        << "a hidden label says nothing; shown again, it tells its line again; buttons and signs never";
}

// The narrator keeps the labels it watches: these come, move and go between its looks.
TEST_F(NarratorTest, LabelsThatComeMoveOrGoBetweenFramesAreToldOrForgotten) {
    hotel::Narrator narrator(out);
    narrator.Observe();
    GameObject* panel = GameObject::Find("Panel");
    Text* late = GameObject::Create("BrommText", &panel->transform())->AddComponent<Text>();
    late->text = "You came late.";
    narrator.Observe();
    // A label named like the guest's but outside the panel and the caption row is passed over.
    // Once under Captions it is told with "Guest: ", unlike the caption "Dawn", so the speaker
    // follows the label's name.
    GameObject* loose = GameObject::Create("PlayerText");
    Text* moved = loose->AddComponent<Text>();
    moved->text = "Where am I?";
    narrator.Observe();
    loose->transform().SetParent(&GameObject::Find("Captions")->transform());
    narrator.Observe();
    Object::Destroy(&late->gameObject());
    Step();
    narrator.Observe();
    moved->SetEnabled(false);
    moved->text = "Unseen.";
    narrator.Observe();
    moved->SetEnabled(true);
    narrator.Observe();
    // Same name, parent and text as the destroyed label, yet its line is due again: remembering
    // told lines by their text alone would lose it.
    late = GameObject::Create("BrommText", &panel->transform())->AddComponent<Text>();
    late->text = "You came late.";
    narrator.Observe();
    const std::string scene = SceneManager::GetActiveScene().name();
    EXPECT_EQ(Told(),
              "== " + scene + "\nHost: You came late.\nGuest: Where am I?\nGuest: Unseen.\nHost: You came late.\n")
        << "a label made, moved under a caption row, enabled again or made anew is told; one outside is not";
}

}  // namespace
}  // namespace engine::testing
