/*
 * Checks what the scene file reader accepts, refuses and logs, and that what the writer produces
 * reads back the same. Many cases hand JSON text to Refusal, which builds it in the current world
 * and returns the error message, or "" when it loaded. Others load scenes and templates by name
 * from the test assets or from a folder made on the spot. Built objects stay in the world, so a
 * test can look them up afterwards, and the refusal tables compare the object count before and
 * after. Calls made through events show up in Recorder's shared journal, which is cleared before
 * each step that is checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Core/World.h"
#include "Core/WorldBatch.h"
#include "EngineTest.h"
#include "Scenes/SceneFile.h"
#include "Scenes/SceneFileWriter.h"
#include "Scenes/SceneManager.h"
#include "Scenes/Template.h"
#include "TestComponents.h"

namespace engine::testing {
namespace {

class SceneFileTest : public EngineTest {
protected:
    // Builds a document as a load would; returns the refusal's message, or "" when it loaded.
    static std::string Refusal(const std::string& text) {
        try {
            // Inside the try, so that when the build throws, the batch is closed by unwinding
            // before the handler returns the message. Only AssetError counts as a refusal; another
            // exception fails the test.
            WorldBatch batch(World::Current());
            SceneFile::Build(SceneFile::Parse(text, "bad.json"), "bad.json", nullptr);
        } catch (const AssetError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(SceneFileTest, EveryFieldKindIsReadAndSurvivesARoundTrip) {
    SceneManager::LoadScene("Kinds");
    auto* kinds = GameObject::FindObjectOfType<FieldKinds>(true);
    ASSERT_NE(kinds, nullptr);
    GameObject& holder = kinds->gameObject();
    EXPECT_EQ(holder.tag, "Respawn");
    EXPECT_EQ(holder.layer, 5);
    EXPECT_FLOAT_EQ(holder.transform().localScale().y, 2.0f);
    EXPECT_FALSE(kinds->enabled());
    EXPECT_TRUE(kinds->flag);
    EXPECT_EQ(kinds->count, -7);
    EXPECT_FLOAT_EQ(kinds->ratio, 0.25f);
    EXPECT_EQ(kinds->label, "a \"quoted\" text");
    EXPECT_EQ(kinds->offset, Vector2(1, 2));
    EXPECT_EQ(kinds->point, Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(kinds->tint.b, 0.3f);
    // The file's angle is held as a rotation and worked back here, hence the tolerance.
    EXPECT_NEAR(math::EulerAngles(kinds->turn).y, 45.0f, 1e-3f);
    EXPECT_EQ(kinds->mode, Mode::Fast);
    EXPECT_EQ(kinds->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(kinds->lines.size(), 2u);
    EXPECT_EQ(kinds->lines[1].text, "Bye");
    EXPECT_TRUE(kinds->first.speaker);
    GameObject* child = holder.transform().Find("Child") ? &holder.transform().Find("Child")->gameObject() : nullptr;
    EXPECT_EQ(kinds->other.TryGet(), child);
    EXPECT_EQ(kinds->recorder.TryGet(), child->GetComponent<Recorder>());
    EXPECT_EQ(kinds->place.TryGet(), &holder.transform());
    ASSERT_TRUE(kinds->widget);
    EXPECT_EQ(kinds->widget->name, "Widget");

    // Emptied so that only the two Invoke calls below are seen, not what loading the scene
    // recorded.
    Recorder::Journal().clear();
    // The 4 is passed on to the listener, giving "Child.Count:4". The second event takes no
    // argument, so the "hi" in its entry comes from the listener as stored in the file.
    kinds->changed.Invoke(4);
    kinds->clicked.Invoke();
    EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"Child.Count:4", "Child.Say:hi", "Child.OnDisable"}));

    // The scene is written, built again from that document, and written once more; the two
    // documents must be equal. A field the writer left out would be missing from both and go
    // unnoticed, so some values are also compared on the copy itself.
    const Json written = SceneFileWriter::Write(SceneManager::GetActiveScene().GetRootGameObjects());
    std::vector<GameObject*> roots;
    {
        // The block ends the batch before the copies are looked at.
        WorldBatch batch(World::Current());
        roots = SceneFile::Build(written, "written.json", nullptr);
    }
    EXPECT_EQ(SceneFileWriter::Write(roots), written);
    auto* copy = roots[0]->GetComponent<FieldKinds>();
    EXPECT_EQ(copy->label, kinds->label);
    // Both the original and the copy have a child of this name in the world. The copied reference
    // must lead to the copy's own child.
    EXPECT_EQ(copy->recorder.TryGet(), roots[0]->transform().Find("Child")->gameObject().GetComponent<Recorder>());
    EXPECT_EQ(copy->clicked.GetPersistentEventCount(), 2);
}

TEST_F(SceneFileTest, ABadFileIsRefusedNamingTheFileTheObjectAndTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // A message runs from the outside in: the file, the object's path from its root, the
    // component, then the field with its place in a list, as in "lines[0].text". Inside a placed
    // template the path starts at the placed object, as in "Widget/Core". The cases cover unknown
    // types, fields and keys, values of the wrong kind, references to missing objects, assets or
    // components, a missing template and text cut short.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         R"(bad.json: object "A", component "Nope": unknown type "Nope")"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "FieldKinds", "colour": 1}]}]}]})",
         R"(bad.json: object "A/B", component "FieldKinds", field "colour": unknown field)"},
        {R"({"objects": [{"name": "A", "components": [{"type": "FieldKinds", "count": "seven"}]}]})",
         R"(bad.json: object "A", component "FieldKinds", field "count": expected a whole number)"},
        {R"({"objects": [{"name": "A", "components": [{"type": "FieldKinds", "lines": [{"text": 3}]}]}]})",
         R"(bad.json: object "A", component "FieldKinds", field "lines[0].text": expected a text)"},
        {R"({"objects": [{"name": "A", "components": [{"type": "FieldKinds", "other": {"ref": "A/Gone"}}]}]})",
         R"(bad.json: object "A", component "FieldKinds", field "other": broken reference: no object at "A/Gone")"},
        {R"({"objects": [{"name": "A", "components": [{"type": "FieldKinds", "widget": "Missing"}]}]})",
         R"(bad.json: object "A", component "FieldKinds", field "widget": broken reference: no asset "Missing")"},
        {R"({"objects": [{"name": "A", "components": [{"type": "FieldKinds", "clicked": [{"target": "A", "type": "Recorder", "method": "Ping"}]}]}]})",
         R"(bad.json: object "A", component "FieldKinds", field "clicked[0]": broken reference: "A" has no Recorder)"},
        {R"({"objects": [{"template": "Widget", "overrides": [{"path": "Core", "components": {"Pointer": {"target": {"ref": "Widget/Gone"}}}}]}]})",
         R"(bad.json: object "Widget/Core", component "Pointer", field "target": broken reference: no object at "Widget/Gone")"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", R"(bad.json: object "A": unknown key "colour")"},
        {R"({"objects": [{"template": "Widget", "overrides": [{"path": "Core", "children": []}]}]})",
         R"(bad.json: object "Widget": unknown key "children")"},
        {R"({"objects": [{"template": "Nothing"}]})", R"(bad.json: object "Nothing": no template "Nothing")"},
        {R"({"objects": [)", "bad.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        // Objects made before the error was found must be gone again, so the count has to match
        // once the file is refused.
        const size_t before = World::Current().objects().size();
        EXPECT_NE(Refusal(c.text).find(c.message), std::string::npos) << Refusal(c.text);
        EXPECT_EQ(World::Current().objects().size(), before);
    }
}

// Wraps one leaf in `depth` parents. Nested(1) gives {"objects": [{"name": "N", "children":
// [{"name": "Leaf"}]}]}. Each parent adds one level of objects but two levels of JSON, its braces
// and its children list, which decides which of the two depth limits is met first.
std::string Nested(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

TEST_F(SceneFileTest, DataThatWouldCrashOrOverflowIsRefusedNamingTheFileAndTheField) {
    struct Case {
        std::string text;
        const char* message;
    };
    // Several numbers are valid JSON but do not fit the field. The layer 4294967304 is 2^32 + 8,
    // which would turn into the valid layer 8 if cut to 32 bits; 1e300 and -1e39 fit a double but
    // not a float. Nested(100) is 203 JSON levels deep, under the limit of 256, so the limit of 64
    // objects stops it; Nested(30000) already fails on the JSON depth. The two template cases
    // place themselves directly and by way of a second template, and the message spells out the
    // circle.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Meddler"}, {"type": "FieldKinds", "clicked":
            [{"target": "A", "type": "Meddler", "method": "Aim", "argument": ["x", 1]}]}]}]})",
         R"(component "FieldKinds", field "clicked[0].argument[0]": expected a number)"},
        {R"({"objects": [{"name": "A", "components": [{"type": "FieldKinds", "clicked":
            [{"target": "A", "type": 5, "method": "Ping"}]}]}]})",
         R"(field "clicked[0].type": expected a text)"},
        {R"({"objects": [{"name": "A", "components": [{"type": "FieldKinds", "other": {"ref": "A", "type": 5}}]}]})",
         R"(field "other.type": expected a text)"},
        {R"({"objects": [{"template": "Widget", "overrides": [{"path": 5}]}]})", R"(field "path": expected a text)"},
        {R"({"objects": [{"name": "A", "layer": 4294967304}]})", "expected a layer name or a number from 0 to 31"},
        {R"({"objects": [{"name": "A", "position": [1e300, 0, 0]}]})",
         R"(field "position[0]": the number is out of range)"},
        {R"({"objects": [{"name": "A", "components": [{"type": "FieldKinds", "count": 99999999999999}]}]})",
         "expected a whole number from -2147483648 to 2147483647"},
        {R"({"objects": [{"name": "A", "components": [{"type": "FieldKinds", "ratio": -1e39}]}]})",
         "the number is out of range"},
        {R"({"objects": [{"template": "Itself"}]})", R"(template "Itself" places itself: Itself > Itself)"},
        {R"({"objects": [{"template": "Ping"}]})", R"(template "Ping" places itself: Ping > Pong > Ping)"},
        {Nested(100), "objects nest deeper than 64 levels"},
        {Nested(30000), "bad.json: nested deeper than 256 levels"},
        {DeeplyNested(100000, R"(, "objects": [])"), "bad.json: nested deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        const size_t before = World::Current().objects().size();
        const std::string refusal = Refusal(c.text);
        EXPECT_NE(refusal.find(c.message), std::string::npos) << refusal;
        EXPECT_EQ(World::Current().objects().size(), before);
    }
    // Sixty parents and the leaf make 61 levels of objects, just inside the limit, so the limit
    // does not turn away deep files that are still allowed.
    EXPECT_EQ(Refusal(Nested(60)), "");
}

// Found by the template fuzzer: a number too large for a double is the parser's out_of_range
// error, not its parse_error, and escaped the reader.
TEST_F(SceneFileTest, TextThatIsNotJsonIsRefusedWhateverTheParserSays) {
    // The length is given because the text holds a zero byte, at which a plain conversion from the
    // literal would stop.
    const std::string found(
        "44444444444444444e444444444444444200000000000727712O45290821313...................."
        "qqqq\321qq\001\000\000\"",
        94);
    // The second text follows the JSON grammar, but its number is too large for a double. The
    // third is a whole document followed by a zero byte and more text: it must be refused as one
    // piece, not read up to the zero byte and accepted.
    for (const std::string& text : {found, std::string(R"({"objects": [{"position": [1e99999, 0, 0]}]})"),
                                    std::string(R"({"objects": []})") + '\0' + "[1"}) {
        EXPECT_NE(Refusal(text).find("bad.json: not valid JSON"), std::string::npos) << Refusal(text);
    }
}

// Scenes, templates and the build list share one reader: a file past its size is refused before
// a byte of it is read, and one nested too deep before the parser builds anything.
TEST_F(SceneFileTest, AFileTooLargeOrNestedTooDeeplyIsRefusedNamingIt) {
    const std::filesystem::path assets = TempDir("assets");
    const std::string deep = DeeplyNested(100000, R"(, "objects": [])");
    // Creates the folder first, since an ofstream does not. Binary mode keeps the bytes as given
    // on every platform.
    const auto put = [&](const std::string& name, const std::string& text) {
        std::filesystem::create_directories((assets / name).parent_path());
        std::ofstream(assets / name, std::ios::binary) << text;
    };
    // Resizing sets the length without the test having to build or write that much text. One byte
    // over the limit is the smallest file that must be refused.
    const auto putLarge = [&](const std::string& name) {
        put(name, "");
        std::filesystem::resize_file(assets / name, SceneFile::kMaxFileBytes + 1);
    };
    // This list is valid and names the two bad scenes, so the failures below come from the scene
    // files themselves. The files are in place before BootWith starts the engine on the folder.
    put("build.json", R"({"scenes": ["Deep", "Large"]})");
    put("Scenes/Deep.json", deep);
    putLarge("Scenes/Large.json");
    put("Prefabs/Deep.json", deep);
    putLarge("Prefabs/Large.json");
    put("deep-build.json", deep);
    putLarge("large-build.json");
    BootWith(assets.string(), TempDir("data"));
    const std::string tooLarge = ": file of " + std::to_string(SceneFile::kMaxFileBytes + 1) + " bytes is too large";
    const std::string tooDeep = ": nested deeper than 256 levels";

    // LoadScene gives nothing back to check, so a refused scene shows in the log only. Templates
    // come back as null and build lists as false.
    SceneManager::LoadScene("Deep");
    SceneManager::LoadScene("Large");
    EXPECT_EQ(Resources::Load("Deep"), nullptr);
    EXPECT_EQ(Resources::Load("Large"), nullptr);
    EXPECT_FALSE(SceneManager::LoadBuildList((assets / "deep-build.json").string()));
    EXPECT_FALSE(SceneManager::LoadBuildList((assets / "large-build.json").string()));
    for (const std::string& refusal :
         {"Scenes/Deep.json" + tooDeep, "Scenes/Large.json" + tooLarge, "Prefabs/Deep.json" + tooDeep,
          "Prefabs/Large.json" + tooLarge, "deep-build.json" + tooDeep, "large-build.json" + tooLarge}) {
        // Joining the folder with the whole message puts the full path in front of it, so the log
        // must name the very file that was refused.
        EXPECT_TRUE(Logged((assets / refusal).string())) << refusal;
    }
    // The two refused build lists must leave the earlier one in force.
    EXPECT_EQ(SceneManager::buildList(), (std::vector<std::string>{"Deep", "Large"}));
}

TEST_F(SceneFileTest, AKeyRepeatedInAnObjectIsLoggedAndTheLaterValueKept) {
    // The file still loads; the repeated key costs a log entry and not a refusal. The object ends
    // up as "Late", and the message gives its place in the document, /objects/0 being the first
    // object.
    EXPECT_EQ(Refusal(R"({"objects": [{"name": "Early", "tag": "Player", "name": "Late"}]})"), "");
    EXPECT_NE(GameObject::Find("Late"), nullptr);
    EXPECT_TRUE(Logged(R"(bad.json: the key "name" appears twice in /objects/0; the later value is used)"));
}

TEST_F(SceneFileTest, TwoOverridesOfOneFieldLeaveTheLaterOne) {
    // The first override points at an object that does not exist, yet the file loads: a reference
    // is looked up once the overrides are settled, so a value that was replaced cannot break it.
    EXPECT_EQ(Refusal(R"({"objects": [{"template": "Widget", "overrides": [
        {"path": "Core", "components": {"Pointer": {"target": {"ref": "Widget/Gone"}}}},
        {"path": "Core", "components": {"Pointer": {"target": {"ref": "Widget"}}}}]}]})"),
              "");
    GameObject* widget = GameObject::Find("Widget");
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->transform().Find("Core")->gameObject().GetComponent<Pointer>()->target.TryGet(), widget);

    // A later list takes the place of the earlier one as a whole. The two Ping calls are gone and
    // not merged with the Say, so one Invoke leaves a single journal entry.
    EXPECT_EQ(Refusal(R"({"objects": [{"template": "Clicker", "overrides": [
        {"components": {"FieldKinds": {"clicked": [{"target": "Clicker/Face", "type": "Recorder", "method": "Ping"},
                                                   {"target": "Clicker/Face", "type": "Recorder", "method": "Ping"}]}}},
        {"components": {"FieldKinds": {"clicked": [{"target": "Clicker/Face", "type": "Recorder", "method": "Say",
                                                    "argument": "second"}]}}}]}]})"),
              "");
    Recorder::Journal().clear();
    GameObject::FindObjectOfType<FieldKinds>()->clicked.Invoke();
    EXPECT_EQ(Recorder::Journal(), std::vector<std::string>{"Face.Say:second"});
}

TEST_F(SceneFileTest, ABuildListNameOutsideTheSceneFolderIsRefused) {
    const std::string assets = TempDir("assets");
    // One bad name refuses the whole list, although "First" is fine.
    std::ofstream(assets + "/build.json") << R"({"scenes": ["First", "../Outside"]})";
    EXPECT_FALSE(SceneManager::LoadBuildList(assets + "/build.json"));
    EXPECT_TRUE(Logged(R"(build.json: the scene name "../Outside" is not a valid asset name)"));
    // A list set from code does not come from a file, so the name has to be turned away again when
    // the scene is loaded. The Kinds scene holds a FieldKinds, and finding none shows that it was
    // not loaded.
    SceneManager::SetBuildList({"../Kinds"});
    SceneManager::LoadScene("../Kinds");
    EXPECT_TRUE(Logged("is not a valid asset name"));
    EXPECT_EQ(GameObject::FindObjectOfType<FieldKinds>(true), nullptr);
}

TEST_F(SceneFileTest, ObjectsMarkedNotToBeSavedAreLeftOutOfAWrittenScene) {
    GameObject* kept = GameObject::Create("Kept");
    GameObject* capture = GameObject::Create("Capture", &kept->transform());
    // The mark is tried in three places: on a child, on a component and, below, on a root. Its
    // parent or owner is kept each time there is one, without what was marked.
    capture->hideFlags = HideFlags::HideAndDontSave;
    kept->AddComponent<Recorder>()->hideFlags = HideFlags::DontSave;
    GameObject* loose = GameObject::Create("Loose");
    loose->hideFlags = HideFlags::DontSaveInBuild;
    // The loose object is handed to the writer by name and still left out, so one root remains.
    const Json written = SceneFileWriter::Write({kept, loose});
    ASSERT_EQ(written["objects"].size(), 1u);
    EXPECT_TRUE(written["objects"][0]["children"].empty());
    EXPECT_TRUE(written["objects"][0]["components"].empty());
    // The combined flag has to hold both the hiding and the not-saving bits.
    EXPECT_TRUE(HasAll(capture->hideFlags, HideFlags::HideInHierarchy | HideFlags::DontSave));
}

// A written reference names its object by the names on the way down, whatever they hold.
TEST_F(SceneFileTest, AWrittenReferenceIsReadBackAsTheObjectItNamed) {
    GameObject* box = GameObject::Create("Box");
    // Makes Box/[0]/.Lid. Both names look like the index and field marks used in error messages,
    // but a reference path treats them as plain names between slashes.
    GameObject* lid = GameObject::Create(".Lid", &GameObject::Create("[0]", &box->transform())->transform());
    box->AddComponent<FieldKinds>()->other = lid;
    const Json written = SceneFileWriter::Write({box});
    EXPECT_EQ(written["objects"][0]["components"][0]["other"], Json({{"ref", "Box/[0]/.Lid"}}));
    WorldBatch batch(World::Current());
    const std::vector<GameObject*> roots = SceneFile::Build(written, "written.json", nullptr);
    // Committed by hand because the batch is still in scope while the copy is examined.
    batch.Commit();
    EXPECT_EQ(roots[0]->GetComponent<FieldKinds>()->other.TryGet(),
              &roots[0]->transform().Find("[0]/.Lid")->gameObject());
}

// Standard JSON has no comments; both the line and the block form are let through here.
TEST_F(SceneFileTest, CommentsAreAllowed) { EXPECT_EQ(Refusal("// a scene\n{\"objects\": [/* none */]}"), ""); }

TEST_F(SceneFileTest, TemplatesArePlacedWithOverridesAndKeepTheirOwnReferences) {
    SceneManager::LoadScene("Placed");
    GameObject* left = GameObject::Find("Left");
    GameObject* right = GameObject::Find("Right");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->transform().position(), Vector3(1, 2, 3));
    GameObject& leftFace = left->transform().Find("Face")->gameObject();
    GameObject& rightFace = right->transform().Find("Face")->gameObject();
    // Both objects have a Face of their own, and only the right one is switched off, so what is
    // set on one placement does not reach the other.
    EXPECT_TRUE(leftFace.activeSelf());
    EXPECT_FALSE(rightFace.activeSelf());
    EXPECT_EQ(leftFace.GetComponent<Recorder>()->throwIn, "Nothing");
    // A reference between two parts of a template stays within each placement: the right Core
    // points to the right Face, though the left one has the same name.
    EXPECT_EQ(right->transform().Find("Core")->gameObject().GetComponent<Pointer>()->target.TryGet(), &rightFace);
    // The pointer on the right root leads to the left Face, so a reference may also cross from one
    // placement to another.
    EXPECT_EQ(right->GetComponent<Pointer>()->target.TryGet(), &leftFace);
}

TEST_F(SceneFileTest, InstantiateWakesTheCopyUnderItsParentBeforeReturning) {
    GameObject* parent = GameObject::Create("Parent");
    Recorder::Journal().clear();
    GameObject* copy = Instantiate(Resources::Load("Widget"), &parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    // The copy's Face starts inactive, so its callbacks have not run yet. SetActive then runs
    // Awake and OnEnable at once, in that order, without a frame in between.
    EXPECT_TRUE(Recorder::Journal().empty());
    copy->transform().Find("Face")->gameObject().SetActive(true);
    EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"Face.Awake", "Face.OnEnable"}));
    // An unknown template gives null and a log entry; nothing is thrown.
    EXPECT_EQ(Resources::Load("Missing"), nullptr);
    EXPECT_TRUE(Logged("No template named \"Missing\""));
}

}  // namespace
}  // namespace engine::testing
