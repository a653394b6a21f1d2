/*
 * Loads scenes through the static SceneManager and checks what survives, what is destroyed and in
 * which order it happens. The fixture's listeners write scene events into the same Recorder
 * journal that components write to, so one list shows callbacks and events in sequence. A load
 * asked between frames is checked straight after the call, while one asked inside a frame or
 * asynchronously needs Step() first. Other tests cover refused scenes, reuse of scene files within
 * a boot, the build list and lookup by path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Core/Routine.h"
#include "EngineTest.h"
#include "Recorder.h"
#include "Scenes/SceneManager.h"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

class SceneManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Only names are recorded, in the form "changed:First>Second", so an exact comparison of
        // the journal also fixes where these events fall among the Awake and OnDestroy lines.
        SceneManager::activeSceneChanged.AddListener(
            [](Scene from, Scene to) { Recorder::Journal().push_back("changed:" + from.name() + ">" + to.name()); });
        SceneManager::sceneLoaded.AddListener(
            [](Scene s, LoadSceneMode) { Recorder::Journal().push_back("loaded:" + s.name()); });
    }
    // Returned by reference, so a test can clear the lines of its preparation before the part it
    // compares.
    static Journal& journal() { return Recorder::Journal(); }
};

TEST_F(SceneManagerTest, ASingleLoadReplacesEverythingButPersistentObjects) {
    SceneManager::LoadScene("First");
    GameObject* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    Step();
    journal().clear();
    // No Step() follows: outside a frame the load is complete when LoadScene returns, and the
    // checks below rely on that.
    SceneManager::LoadScene("Second");
    // The old objects go one at a time, each disabled and then destroyed, before the first new
    // Awake. Listeners hear of the change only once the new objects are enabled, with
    // activeSceneChanged ahead of sceneLoaded.
    EXPECT_EQ(journal(), (Journal{"One.OnDisable", "One.OnDestroy", "Two.OnDisable", "Two.OnDestroy", "Three.Awake",
                                  "Three.OnEnable", "changed:First>Second", "loaded:Second"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_EQ(GameObject::Find("One"), nullptr);
    // A persistent object no longer belongs to the scene it was created in; it reports a scene of
    // its own with this name.
    EXPECT_EQ(keeper->scene().name(), "DontDestroyOnLoad");
}

TEST_F(SceneManagerTest, ALoadAskedInsideAFrameHappensAtItsSceneLoadPhase) {
    class Loader : public Behaviour {
    public:
        void Update() override {
            Recorder::Journal().emplace_back("Loader.Update");
            SceneManager::LoadScene("Second");
        }
    };
    DontDestroyOnLoad(GameObject::Create("Loader"));
    GameObject::Find("Loader")->AddComponent<Loader>();
    // Exactly one frame: Loader asks for the scene in its Update, so a second Step() would ask
    // again and add more lines. Before any load the active scene is called "Untitled", as the
    // expected list shows.
    Step();
    EXPECT_EQ(journal(),
              (Journal{"Loader.Update", "Three.Awake", "Three.OnEnable", "changed:Untitled>Second", "loaded:Second"}));
}

TEST_F(SceneManagerTest, AnAsyncLoadCompletesAfterAtLeastOneFrameAndResumesItsWaiterTheFrameAfter) {
    SceneManager::LoadScene("First");
    auto operation = SceneManager::LoadSceneAsync("Second");
    // The call only starts the operation. Until a frame has run, it isn't done and First stays
    // active.
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");

    class Waiter : public Behaviour {
    public:
        std::shared_ptr<AsyncOperation> op;
        Routine Wait() {
            co_await op;
            Recorder::Journal().push_back("resumed in " + SceneManager::GetActiveScene().name());
        }
    };
    GameObject* go = GameObject::Create("Waiter");
    // Loading Second destroys whatever isn't persistent, so without this the waiter would be gone
    // before it could resume.
    DontDestroyOnLoad(go);
    auto* waiter = go->AddComponent<Waiter>();
    // Set before the coroutine is started, because Wait() reads op when it reaches co_await.
    waiter->op = operation;
    waiter->StartCoroutine(waiter->Wait());
    Step();
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    // The first frame finishes the load, but the waiter is still suspended. It resumes in the
    // second frame, exactly once, and already sees Second as the active scene.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "resumed in Second"), 0);
    Step();
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "resumed in Second"), 1);
}

TEST_F(SceneManagerTest, AnUnknownOrBrokenSceneIsRefusedAndTheCurrentOneStays) {
    SceneManager::LoadScene("First");
    journal().clear();
    // The names are one that isn't listed, one that differs from "First" only in case, one that
    // can't be built, and one with line breaks inside. Each gives an operation that ends as both
    // done and failed, so isDone() alone doesn't mean success.
    for (const char* name : {"Nowhere", "first", "Broken", "Nowhere\r\n[error] forged"}) {
        auto operation = SceneManager::LoadSceneAsync(name);
        Step();
        EXPECT_TRUE(operation->isDone());
        EXPECT_TRUE(operation->failed());
    }
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    EXPECT_NE(GameObject::Find("One"), nullptr);
    EXPECT_TRUE(Logged("Scene 'Nowhere' couldn't be loaded because it has not been added to the build list"));
    EXPECT_TRUE(Logged("Scene 'Broken' was not loaded:"));
    // The line breaks of the name appear in the log as the visible characters \r and \n, which is
    // why this literal doubles its backslashes.
    EXPECT_TRUE(Logged("Scene 'Nowhere\\r\\n[error] forged' couldn't be loaded"));
    // Holds for each captured message: one log entry stays on one line whatever a scene name
    // contains.
    for (const LogLine& line : Debug::Captured()) EXPECT_EQ(line.text.find_first_of("\r\n"), std::string::npos);
    // A refusal must come before the current scene is touched; One was neither destroyed nor
    // rebuilt.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "One.OnDestroy"), 0);
}

// Assets do not change during a run: a scene is built again from what its first load read. A file
// that could not be read is read again at the next load, and a new boot reads every file afresh.
TEST_F(SceneManagerTest, ASceneFileIsReadOncePerBootUnlessItWasBroken) {
    const std::string assets = TempDir("assets");
    std::filesystem::create_directories(assets + "/Scenes");
    std::ofstream(assets + "/build.json") << R"({"scenes": ["Room"]})";
    // The temporary stream closes at the end of the statement, so the new text is in the file
    // before the next LoadScene. Opening it this way also discards the former contents.
    const auto write = [&](const char* text) { std::ofstream(assets + "/Scenes/Room.json") << text; };
    // The JSON breaks off in the middle of the array, which makes the first load fail.
    write(R"({"objects": [)");
    BootWith(assets, TempDir("data"));
    SceneManager::LoadScene("Room");
    EXPECT_TRUE(Logged("Scene 'Room' was not loaded:"));
    write(R"({"objects": [{"name": "Lamp"}]})");
    SceneManager::LoadScene("Room");
    EXPECT_NE(GameObject::Find("Lamp"), nullptr);
    write(R"({"objects": [{"name": "Chair"}]})");
    SceneManager::LoadScene("Room");
    // The file now says Chair, yet Lamp is built again from the text read by the last successful
    // load. Only the reboot below brings Chair in.
    EXPECT_NE(GameObject::Find("Lamp"), nullptr);
    EXPECT_EQ(GameObject::Find("Chair"), nullptr);
    BootWith(assets, TempDir("data"));
    SceneManager::LoadScene("Room");
    EXPECT_NE(GameObject::Find("Chair"), nullptr);
}

TEST_F(SceneManagerTest, ABrokenSceneAskedInsideAFrameIsRefusedAndTheFrameGoesOn) {
    class Loader : public Behaviour {
    public:
        void Update() override { SceneManager::LoadScene("BadArgument"); }
        void LateUpdate() override { Recorder::Journal().emplace_back("Loader.LateUpdate"); }
    };
    SceneManager::LoadScene("First");
    DontDestroyOnLoad(GameObject::Create("Loader"));
    GameObject::Find("Loader")->AddComponent<Loader>();
    // Loader asks for the bad scene in each of these frames too. Clearing the journal afterwards
    // leaves one frame to count, so the expected number of LateUpdate lines is exactly 1.
    Step(2);
    journal().clear();
    Step();
    EXPECT_TRUE(Logged(R"(Scene 'BadArgument' was not loaded: )"));
    // The message gives the path to the faulty value inside the scene file, down to the array
    // index.
    EXPECT_TRUE(Logged(R"(field "clicked[0].argument[0]": expected a number)"));
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "Loader.LateUpdate"), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
}

TEST_F(SceneManagerTest, BuildListPathsAndIndices) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 7);
    EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(1), "Assets/Scenes/Second.json");
    // With seven scenes the valid indices are 0 to 6, so 7 is the first one outside and gives an
    // empty path.
    EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(7), "");
    EXPECT_EQ(SceneManager::GetBuildIndexByName("Kinds"), 4);
}

// A path names a root and then children; roots of one name are tried in turn, and the scope says
// whether the persistent objects count.
TEST_F(SceneManagerTest, AnObjectIsFoundByItsPathFromARootInTheScopeAsked) {
    SceneManager::LoadScene("First");
    GameObject* menuCanvas = GameObject::Create("Canvas");
    GameObject* menu = GameObject::Create("Menu", &menuCanvas->transform());
    GameObject* newGame = GameObject::Create("NewGame", &menu->transform());
    // Inactive on purpose: the lookup by path must still find it.
    newGame->SetActive(false);
    // A second root named Canvas. "Canvas" alone gives the first one, while "Canvas/Panel" is
    // found only if the search goes on to this root after the first has no such child.
    GameObject* panel = GameObject::Create("Panel", &GameObject::Create("Canvas")->transform());
    GameObject* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    GameObject* badge = GameObject::Create("Badge", &keeper->transform());

    // The same path "Keeper/Badge" appears with both scopes, because only LoadedScenes includes
    // persistent objects. "Menu" gives null since it is a child and a path has to start at a root.
    const struct {
        const char* path;
        PathScope scope;
        GameObject* found;
    } cases[] = {
        {"One", PathScope::ActiveScene, GameObject::Find("One")},
        {"Canvas", PathScope::ActiveScene, menuCanvas},
        {"Canvas/Menu/NewGame", PathScope::ActiveScene, newGame},
        {"Canvas/Panel", PathScope::ActiveScene, panel},
        {"Keeper/Badge", PathScope::LoadedScenes, badge},
        {"Keeper/Badge", PathScope::ActiveScene, nullptr},
        {"Canvas/Nowhere", PathScope::LoadedScenes, nullptr},
        {"Menu", PathScope::LoadedScenes, nullptr},
        {"", PathScope::LoadedScenes, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(SceneManager::FindByPath(c.path, c.scope), c.found) << c.path;

    // This destroys both canvases, so the pointers to them in the table must not be used from here
    // on; badge lives on under the persistent Keeper.
    SceneManager::LoadScene("Second");
    EXPECT_EQ(SceneManager::FindByPath("Canvas", PathScope::LoadedScenes), nullptr);
    EXPECT_EQ(SceneManager::FindByPath("Keeper/Badge", PathScope::LoadedScenes), badge);
}

}  // namespace
}  // namespace engine::testing
