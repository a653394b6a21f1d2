/*
 * Checks how OutlinedObjects switches a list of Outline members together. A scene parsed from JSON
 * supplies the group and its members A, B and C, and their enabled flags are read and written as a
 * string with one digit per member in that order. The cases call SetOutlineActive and
 * SetCanShowOutlines and compare the string afterwards, so a group that is only partly switched
 * shows as a mixed pattern such as 101.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/GameObject.h"
#include "EngineTest.h"
#include "Scenes/SceneFile.h"
#include "Scenes/Template.h"
#include "Scripts/Gameplay/OutlinedObjects.h"
#include "UI/Outline.h"

namespace game {
namespace {

// A group of three outlined members, as the scene data holds one, started.
class OutlineGroupTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto original = std::make_shared<engine::Template>();
        original->document = engine::SceneFile::Parse(R"({"name": "Hint", "components": [
            {"type": "OutlinedObjects", "objects": [{"ref": "Hint/A", "type": "Outline"}, {"ref": "Hint/B", "type": "Outline"},
                                                    {"ref": "Hint/C", "type": "Outline"}]}], "children": [
            {"name": "A", "components": [{"type": "Outline"}]},
            {"name": "B", "components": [{"type": "Outline"}]},
            {"name": "C", "components": [{"type": "Outline"}]}]})",
                                                      "hint.json");
        engine::GameObject* root = engine::Instantiate(original);
        group = root->GetComponent<OutlinedObjects>();
        for (const char* name : {"A", "B", "C"}) {
            members.push_back(root->transform().Find(name)->gameObject().GetComponent<engine::Outline>());
        }
        // One frame lets the group start before a case reads it; the first case expects 000
        // straight after this step.
        Step();
    }
    std::string Lit() const {
        std::string s;
        for (const engine::Outline* m : members) s += m->enabled() ? '1' : '0';
        return s;
    }
    // Writes the members directly, past the group, which is how a case makes a mixed state. The
    // string needs one character per member, because it is indexed by member.
    void SetLit(const std::string& s) {
        for (size_t i = 0; i < members.size(); ++i) members[i]->SetEnabled(s[i] == '1');
    }

    OutlinedObjects* group = nullptr;
    std::vector<engine::Outline*> members;
};

TEST_F(OutlineGroupTest, TheStartSwitchesTheGroupOffAndOnAndOffSwitchEveryMember) {
    EXPECT_EQ(Lit(), "000");
    group->SetOutlineActive(true);
    EXPECT_EQ(Lit(), "111");
    group->SetOutlineActive(true);
    EXPECT_EQ(Lit(), "111");
    group->SetOutlineActive(false);
    EXPECT_EQ(Lit(), "000");
}

// The group judges its state by the first member alone. Asked on at 101, A is already lit, so B
// stays dark; asked off at 011, A is already dark, so B and C stay lit.
TEST_F(OutlineGroupTest, AGroupWhoseFirstMemberAlreadyHasTheStateIsLeftAlone) {
    SetLit("101");
    group->SetOutlineActive(true);
    EXPECT_EQ(Lit(), "101");
    SetLit("011");
    group->SetOutlineActive(false);
    EXPECT_EQ(Lit(), "011");
}

TEST_F(OutlineGroupTest, ABarredGroupRemembersWhatItIsAskedAndShowsItOnceAllowed) {
    const struct {
        const char* what;
        std::string litBefore;
        std::vector<bool> asked;
        bool barTwice;
        std::string shownAfter;
    } cases[] = {
        {"asked on while barred", "000", {true}, false, "111"},
        {"a lit group barred and allowed again", "111", {}, false, "111"},
        {"asked on, then off while barred", "000", {true, false}, false, "000"},
        {"barred twice forgets the lit members", "111", {}, true, "000"},
    };
    // The rows share one group, so each begins by putting the members where litBefore says: the
    // first row ends at 111, yet the third must start from 000.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        group->SetCanShowOutlines(true);
        group->SetOutlineActive(c.litBefore == "111");
        group->SetCanShowOutlines(false);
        EXPECT_EQ(Lit(), "000");
        // The second bar arrives when the members are already dark, so the memory of them being
        // lit is lost and allowing the group gives 000 instead of 111.
        if (c.barTwice) group->SetCanShowOutlines(false);
        for (bool v : c.asked) group->SetOutlineActive(v);
        EXPECT_EQ(Lit(), "000") << "a barred group shows nothing";
        group->SetCanShowOutlines(true);
        EXPECT_EQ(Lit(), c.shownAfter);
    }
    EXPECT_TRUE(Logged("Can Show Outline: False"));
    EXPECT_TRUE(Logged("Can Show Outline: True"));
}

TEST_F(OutlineGroupTest, AnEmptyGroupIsReportedAndIgnored) {
    auto* empty = engine::GameObject::Create("Nothing")->AddComponent<OutlinedObjects>();
    Step();
    EXPECT_TRUE(Logged("Outline group 'Nothing' has no first member"));
    // With no first member to compare against, these calls must simply return; the case passes if
    // they do not crash.
    empty->SetOutlineActive(true);
    empty->SetCanShowOutlines(false);
    empty->SetCanShowOutlines(true);
}

}  // namespace
}  // namespace game
