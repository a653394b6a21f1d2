/*
 * Pins down how SaveTasks turns its scene records into the text kept in PlayerPrefs under
 * Key_SceneSavedData, and how it reads that text back. The tests create a store on an object,
 * drive it through SaveSceneData, LoadSceneData and ClearData, then check the stored text, the
 * returned records or the captured log. SaveTasks::Instance is shared, so a loop that makes one
 * store per case has to destroy the old object and clear Instance before the next.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "Prefs/PlayerPrefs.h"
#include "Scripts/Core/SaveTasks.h"

namespace game {
namespace {

using engine::PlayerPrefs;

class SaveTasksTest : public engine::testing::EngineTest {
protected:
    SaveTasks* MakeStore() { return engine::GameObject::Create("Store")->AddComponent<SaveTasks>(); }
    static std::string Stored() { return PlayerPrefs::GetString("Key_SceneSavedData", "<none>"); }
};

TEST_F(SaveTasksTest, TheStoredTextIsByteExact) {
    struct Case {
        std::vector<std::pair<int, ValuesToSave>> saves;
        const char* text;
    };
    // The second case shows that records keep the order of their first save, since 3 comes before
    // -4. In the third, saving scene 7 again replaces its record in place: it stays ahead of 2,
    // with segmentIndex 5.
    const Case cases[] = {
        {{{0, {}}},
         "{\n  \"0\": {\n    \"segmentIndex\": 0,\n    \"boxesPutDownCount\": 0,\n    \"cleanUpDone\": false,\n"
         "    \"hasBroom\": false,\n    \"skipBody\": false\n  }\n}"},
        {{{3, {2, 1, true, false, true}}, {-4, {1, 0, false, true, false}}},
         "{\n  \"3\": {\n    \"segmentIndex\": 2,\n    \"boxesPutDownCount\": 1,\n    \"cleanUpDone\": true,\n"
         "    \"hasBroom\": false,\n    \"skipBody\": true\n  },\n  \"-4\": {\n    \"segmentIndex\": 1,\n"
         "    \"boxesPutDownCount\": 0,\n    \"cleanUpDone\": false,\n    \"hasBroom\": true,\n"
         "    \"skipBody\": false\n  }\n}"},
        {{{7, {1}}, {2, {1}}, {7, {5}}},
         "{\n  \"7\": {\n    \"segmentIndex\": 5,\n    \"boxesPutDownCount\": 0,\n    \"cleanUpDone\": false,\n"
         "    \"hasBroom\": false,\n    \"skipBody\": false\n  },\n  \"2\": {\n    \"segmentIndex\": 1,\n"
         "    \"boxesPutDownCount\": 0,\n    \"cleanUpDone\": false,\n    \"hasBroom\": false,\n"
         "    \"skipBody\": false\n  }\n}"},
    };
    for (const Case& c : cases) {
        SaveTasks* store = MakeStore();
        for (const auto& [key, values] : c.saves) store->SaveSceneData(key, values);
        EXPECT_EQ(Stored(), c.text);
        store->ClearData();
        // With Instance still set, the next case's store would count as a later one and destroy
        // itself.
        engine::Object::DestroyImmediate(&store->gameObject());
        SaveTasks::Instance = nullptr;
    }
}

TEST_F(SaveTasksTest, RecordsSurviveANewRunAndAZeroRecordIsARecord) {
    MakeStore()->SaveSceneData(0, {});
    SaveTasks::Instance->SaveSceneData(5, {3, 2, false, false, false});
    SaveTasks::Instance->SaveSceneData(5, {4, 2, false, false, false});
    EXPECT_TRUE(Logged("💾 SaveTasks: saved scene 5, total entries = 2"));
    // The directory is cut from the path of the prefs file, so the new run finds what the old one
    // saved.
    BootWith(TestAssets(), PlayerPrefs::filePath().substr(0, PlayerPrefs::filePath().rfind('/')));
    SaveTasks* store = MakeStore();
    EXPECT_TRUE(Logged("📚 SaveTasks: loaded 2 entries from Savebox"));
    std::optional<ValuesToSave> values;
    EXPECT_TRUE(store->LoadSceneData(0, values));
    EXPECT_EQ(*values, ValuesToSave{});
    EXPECT_TRUE(store->LoadSceneData(5, values));
    EXPECT_EQ(values->segmentIndex, 4);
    // Emptied first, so that the last check cannot see scene 5's record left over from the load
    // above.
    values.reset();
    EXPECT_FALSE(store->LoadSceneData(6, values));
    EXPECT_FALSE(values);
}

TEST_F(SaveTasksTest, ALaterStoreDestroysItselfAndReadsNothing) {
    SaveTasks* first = MakeStore();
    first->SaveSceneData(1, {});
    engine::Debug::ClearCapture();
    SaveTasks* second = MakeStore();
    // A Ref can be asked after the step whether the object is gone; a raw pointer could not.
    engine::Ref<engine::GameObject> secondObject(&second->gameObject());
    Step();
    EXPECT_EQ(SaveTasks::Instance.TryGet(), first);
    EXPECT_FALSE(secondObject);
    // The first store has saved scene 1, so there was something to load and the silence means it
    // was not read.
    EXPECT_FALSE(Logged("SaveTasks: loaded"));
}

TEST_F(SaveTasksTest, AnUnreadableTextLeavesAnEmptyMapKeptAsideUntilTheNextSaveReplacesIt) {
    for (const std::string& text :
         {std::string("{not json"), std::string("[1, 2]"), std::string(R"({"x": {"segmentIndex": 1}})"),
          std::string(R"({"1": {"segmentIndex": "a"}})"), DeeplyNested(100000, R"(, "1": {"segmentIndex": 1})")}) {
        SCOPED_TRACE(text.substr(0, 80));
        PlayerPrefs::SetString("Key_SceneSavedData", text);
        SaveTasks* store = MakeStore();
        EXPECT_TRUE(store->sceneSavedData.empty());
        EXPECT_FALSE(Logged("loaded"));
        EXPECT_TRUE(Logged("SaveTasks: the saved progress cannot be read"));
        EXPECT_EQ(PlayerPrefs::GetString("Key_SceneSavedData.unreadable"), text);
        store->SaveSceneData(2, {1});
        // One record, scene 2, shows that nothing of the unreadable text is merged into the new
        // save.
        EXPECT_EQ(SaveTasks::Read(Stored())->size(), 1u);
        engine::Object::DestroyImmediate(&store->gameObject());
        SaveTasks::Instance = nullptr;
        engine::Debug::ClearCapture();
    }
}

TEST_F(SaveTasksTest, TheReaderTakesAnyLayoutIgnoresUnknownMembersAndNullKeepsTheMap) {
    auto records = SaveTasks::Read(R"({"9":{"skipBody":true,"extra":1},"-1":{}})");
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 2u);
    EXPECT_TRUE((*records)[0].second.skipBody);
    EXPECT_EQ((*records)[1].first, -1);
    EXPECT_FALSE(SaveTasks::Read("null"));
    PlayerPrefs::SetString("Key_SceneSavedData", "null");
    MakeStore();
    EXPECT_TRUE(Logged("📚 SaveTasks: loaded 0 entries from Savebox"));
}

TEST_F(SaveTasksTest, ANumberOutsideTheRangeOfAnIntIsRefusedNotTruncated) {
    // Too large, one below the smallest 32-bit int, and 2^64 - 1, which would turn into -1 if cut
    // to 32 bits.
    for (const char* text : {R"({"1":{"segmentIndex":99999999999999}})", R"({"1":{"segmentIndex":-2147483649}})",
                             R"({"1":{"boxesPutDownCount":18446744073709551615}})"}) {
        EXPECT_THROW(SaveTasks::Read(text), std::invalid_argument) << text;
    }
    EXPECT_EQ(SaveTasks::Read(R"({"1":{"segmentIndex":2147483647}})")->front().second.segmentIndex, 2147483647);
}

TEST_F(SaveTasksTest, ClearOnAnEmptyStoreStillDeletesSavesAndLogs) {
    SaveTasks* store = MakeStore();
    EXPECT_TRUE(Logged("📚 SaveTasks: no data in Savebox"));
    store->ClearData();
    EXPECT_FALSE(PlayerPrefs::HasKey("Key_SceneSavedData"));
    EXPECT_TRUE(Logged("🧹 SaveTasks: cleared all data"));
    store->SaveSceneData(1, {});
    store->ClearData();
    // Saving through the same store shows that ClearData empties the map as well as the key: scene
    // 1 does not come back beside 8.
    store->SaveSceneData(8, {});
    EXPECT_EQ(SaveTasks::Read(Stored())->front().first, 8);
    EXPECT_EQ(SaveTasks::Read(Stored())->size(), 1u);
}

}  // namespace
}  // namespace game
