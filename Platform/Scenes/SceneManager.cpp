/*
 * Swaps scenes and keeps all scene bookkeeping in one static SceneState: the build list, a record
 * for each handle, the waiting loads and the parsed files. LoadScene, LoadSceneAsync and
 * ProcessLoads all end in PerformLoad, which builds the new objects in a world batch before it
 * destroys the old ones. A Scene is only a handle, and its getters look up the record here.
 * SetInFrame decides whether LoadScene runs at once or waits for ProcessLoads. Reset clears the
 * build list, so the list has to be set after it.
 */
#include "Scenes/SceneManager.h"

#include <filesystem>
#include <map>

#include "Core/Asset.h"
#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/SerializeContext.h"
#include "Core/World.h"
#include "Core/WorldBatch.h"
#include "Scenes/SceneFile.h"
#include "Time/Time.h"

namespace engine {

Event<Scene, LoadSceneMode> SceneManager::sceneLoaded;
Event<Scene, Scene> SceneManager::activeSceneChanged;

namespace {

// A load waiting for ProcessLoads. A null operation marks a plain LoadScene made inside a frame,
// for which requestedFrame is not looked at.
struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> operation;
    uint64_t requestedFrame;
};

// Two lists hold waiting loads: `queued` is drained by the outermost LoadScene outside a frame,
// `pending` by ProcessLoads. Handles count up from 1, which leaves 0 to mean "no override" in
// SetCreationOverride and -1 for the persistent scene.
struct SceneState {
    std::vector<std::string> buildList;
    std::map<int, SceneRecord> scenes;
    int activeHandle = 0;
    int nextHandle = 1;
    bool inFrame = false;
    bool loading = false;
    std::vector<std::string> queued;
    std::vector<PendingLoad> pending;
    // The scene files read so far this run, by path.
    std::map<std::string, Json> documents;
};

SceneState& State() {
    static SceneState state;
    return state;
}

// New root objects join the scene being loaded while its objects are built, else the active one.
void SetCreationOverride(int handle) {
    if (World::Exists()) World::Current().SetCreationScene(handle != 0 ? handle : State().activeHandle);
}

// The path shown to callers; the file actually opened comes from SceneFilePath, which also rejects
// invalid names.
std::string ScenePath(const std::string& name) { return "Assets/Scenes/" + name + ".json"; }
std::string SceneFilePath(const std::string& name) {
    const auto path = Assets::PathFor("Scenes", name, ".json");
    if (!path) throw AssetError("the scene name \"" + name + "\" is not a valid asset name");
    return *path;
}

// Assets do not change while the game runs: a scene file is read once, as a template is, and a
// scene loaded again is built from what was read. A file that cannot be read is not kept.
const Json& SceneDocument(const std::string& file) {
    auto& documents = State().documents;
    auto it = documents.find(file);
    // ReadFile runs before the insertion, so a throw leaves no entry behind. Later insertions into
    // a std::map do not move its elements, so the returned reference holds until Reset.
    if (it == documents.end()) it = documents.emplace(file, SceneFile::ReadFile(file)).first;
    return it->second;
}

int OpenScene(const std::string& name, int buildIndex, int handle) {
    State().scenes[handle] = {name, buildIndex >= 0 ? ScenePath(name) : "", buildIndex, true};
    return handle;
}

void UnloadNonPersistent() {
    World& world = World::Current();
    // The roots are gathered first because destroying changes the list being walked. They are held
    // as Ref and tested again below, since an OnDestroy may already have destroyed a later one.
    std::vector<Ref<GameObject>> roots;
    for (GameObject* go : world.objects()) {
        // Testing roots is enough: children go with their root, whatever handle they carry.
        if (!go->transform().parent() && go->sceneHandle() != SceneManager::kPersistentSceneHandle)
            roots.emplace_back(go);
    }
    for (auto& root : roots) {
        if (root) world.DestroyImmediate(*root);
    }
    // Records stay, so a handle to an unloaded scene still tells its name.
    for (auto& [handle, record] : State().scenes) {
        if (handle != SceneManager::kPersistentSceneHandle) record.loaded = false;
    }
}

// Reads and builds the whole file before touching the current scene, so a bad file changes nothing.
bool PerformLoad(const std::string& name, AsyncOperation* operation) {
    SceneState& s = State();
    const int buildIndex = SceneManager::GetBuildIndexByName(name);
    if (buildIndex < 0) {
        const std::string error = "Scene '" + name +
                                  "' couldn't be loaded because it has not been added to the build list or the "
                                  "name is wrong.";
        Debug::LogError(error);
        if (operation) operation->Fail(error);
        return false;
    }
    World& world = World::Current();
    // A failed load uses up its handle too: if load 2 fails, the next one gets 3, so a handle
    // never names two scenes between resets.
    const int handle = s.nextHandle++;
    SetCreationOverride(handle);
    WorldBatch batch(world);
    try {
        const std::string file = SceneFilePath(name);
        SceneFile::Build(SceneDocument(file), file, nullptr);
    } catch (const std::exception& e) {
        // A zero override puts creation back on the active scene, which is still the old one,
        // before the half-built batch is dropped.
        SetCreationOverride(0);
        batch.Discard();
        Debug::LogError(std::string("Scene '") + name + "' was not loaded: " + e.what());
        if (operation) operation->Fail(e.what());
        return false;
    }
    SetCreationOverride(0);
    // Taken before activeHandle changes, for activeSceneChanged below.
    const Scene previous(s.activeHandle);
    // Must come before OpenScene: it marks each non-persistent record as not loaded, and would
    // clear the flag of the new one as well.
    UnloadNonPersistent();
    OpenScene(name, buildIndex, handle);
    s.activeHandle = handle;
    // The world was last given the old scene's handle, and setting activeHandle alone does not
    // change that. Commit wakes the new objects, and roots they create in Awake must join the new
    // scene.
    SetCreationOverride(handle);
    batch.Commit();
    SetCreationOverride(0);
    SceneManager::activeSceneChanged.Invoke(previous, Scene(handle));
    SceneManager::sceneLoaded.Invoke(Scene(handle), LoadSceneMode::Single);
    // Completed last, so both events have been raised by the time the operation reports success.
    if (operation) operation->Complete();
    return true;
}

}  // namespace

const SceneRecord* FindSceneRecord(int handle) {
    auto it = State().scenes.find(handle);
    return it == State().scenes.end() ? nullptr : &it->second;
}

// Valid means that a record exists, not that the scene is loaded: after an unload this stays true
// while isLoaded turns false. For an unknown handle the getters below give empty texts and -1.
bool Scene::IsValid() const { return FindSceneRecord(handle_) != nullptr; }
bool Scene::isLoaded() const { return IsValid() && FindSceneRecord(handle_)->loaded; }
std::string Scene::name() const { return IsValid() ? FindSceneRecord(handle_)->name : ""; }
std::string Scene::path() const { return IsValid() ? FindSceneRecord(handle_)->path : ""; }
int Scene::buildIndex() const { return IsValid() ? FindSceneRecord(handle_)->buildIndex : -1; }

Scene GameObject::scene() const { return Scene(sceneHandle()); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    if (!World::Exists()) return roots;
    for (GameObject* go : World::Current().objects()) {
        if (!go->transform().parent() && go->sceneHandle() == handle_) roots.push_back(go);
    }
    return roots;
}

Scene SceneManager::GetActiveScene() { return Scene(State().activeHandle); }

// For "Canvas/Menu/NewGame" the root name is "Canvas" and the root's transform is asked for
// "Menu/NewGame". A path without a slash is a root name as a whole. When a root lacks the rest of
// the path, the search goes on to the next root of that name.
GameObject* SceneManager::FindByPath(std::string_view path, PathScope scope) {
    if (!World::Exists()) return nullptr;
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const int active = State().activeHandle;
    for (GameObject* go : World::Current().objects()) {
        if (go->transform().parent() || go->name != rootName) continue;
        // Persistent objects drop out here as well, since their handle is never the active one.
        if (scope == PathScope::ActiveScene && go->sceneHandle() != active) continue;
        if (slash == std::string_view::npos) return go;
        if (Transform* found = go->transform().Find(path.substr(slash + 1))) return &found->gameObject();
    }
    return nullptr;
}

int SceneManager::sceneCount() {
    int count = 0;
    for (const auto& [handle, record] : State().scenes) count += handle != kPersistentSceneHandle && record.loaded;
    return count;
}

// Outside a frame a load runs at once, except from a callback of a load still running (an Awake,
// an OnDestroy): that one waits until the running load has finished, so loads never interleave.
void SceneManager::LoadScene(std::string_view name) {
    SceneState& s = State();
    if (s.inFrame) {
        // The null operation makes the load due at the next ProcessLoads, with no wait for a later
        // frame.
        s.pending.push_back({std::string(name), nullptr, 0});
        return;
    }
    s.queued.emplace_back(name);
    // Called from within a running load: the loop below, further up the call stack, picks the name
    // up.
    if (s.loading) return;
    s.loading = true;
    while (!s.queued.empty()) {
        // Copied and removed before the load starts, because callbacks may append to `queued` and
        // move its elements.
        const std::string next = s.queued.front();
        s.queued.erase(s.queued.begin());
        PerformLoad(next, nullptr);
    }
    s.loading = false;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Debug::LogError("Cannot load scene: invalid build index " + std::to_string(buildIndex));
        return;
    }
    LoadScene(State().buildList[size_t(buildIndex)]);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<AsyncOperation>();
    // PerformLoad fails for an unknown name before it touches the world, so this call only logs
    // the error and returns an operation that has already failed.
    if (GetBuildIndexByName(name) < 0) {
        PerformLoad(std::string(name), operation.get());
        return operation;
    }
    operation->SetProgress(0.0f);
    State().pending.push_back({std::string(name), operation, Time::frameCount()});
    return operation;
}

// A load with an operation waits for a later frame: one requested in frame 10 runs in frame 11 at
// the earliest. Due loads run in request order, so the last one to succeed leaves its scene
// active.
void SceneManager::ProcessLoads() {
    SceneState& s = State();
    std::vector<PendingLoad> due;
    std::vector<PendingLoad> later;
    for (auto& p : s.pending) {
        const bool ready = !p.operation || Time::frameCount() > p.requestedFrame;
        (ready ? due : later).push_back(std::move(p));
    }
    // `pending` is settled before any load runs, since callbacks may add to it; what they add
    // waits for the next call.
    s.pending = std::move(later);
    for (auto& p : due) PerformLoad(p.name, p.operation.get());
}

int SceneManager::sceneCountInBuildSettings() { return int(State().buildList.size()); }

std::string SceneManager::GetScenePathByBuildIndex(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return "";
    return ScenePath(State().buildList[size_t(buildIndex)]);
}

// The first match wins when a name is listed twice; -1 means not listed.
int SceneManager::GetBuildIndexByName(std::string_view name) {
    const auto& list = State().buildList;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == name) return int(i);
    }
    return -1;
}

const std::vector<std::string>& SceneManager::buildList() { return State().buildList; }

// Marks only the root, which is what UnloadNonPersistent looks at, so a child passed in keeps its
// whole tree alive. The persistent scene's record is made on first use.
void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform& root = object->transform().root();
    if (&root != &object->transform()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects; keeping the root of '" + object->name + "'");
    }
    SceneState& s = State();
    if (!s.scenes.count(kPersistentSceneHandle)) s.scenes[kPersistentSceneHandle] = {"DontDestroyOnLoad", "", -1, true};
    root.gameObject().sceneHandle_ = kPersistentSceneHandle;
}

bool SceneManager::LoadBuildList(const std::string& path) {
    try {
        const Json document = SceneFile::ReadFile(path);
        if (!document.is_object() || !document.contains("scenes") || !document["scenes"].is_array()) {
            throw AssetError(path + ": expected {\"scenes\": [names]}");
        }
        // Every name is checked before SetBuildList, so a bad entry leaves the previous list in
        // place.
        std::vector<std::string> names;
        for (const Json& n : document["scenes"]) {
            if (!n.is_string()) throw AssetError(path + ": every scene name must be a text");
            const std::string name = n.get<std::string>();
            if (!Assets::PathFor("Scenes", name, ".json")) {
                throw AssetError(path + ": the scene name \"" + name + "\" is not a valid asset name");
            }
            names.push_back(name);
        }
        SetBuildList(std::move(names));
        return true;
    } catch (const AssetError& e) {
        Debug::LogError(e.what());
        return false;
    }
}

void SceneManager::SetBuildList(std::vector<std::string> names) { State().buildList = std::move(names); }

void SceneManager::SetInFrame(bool inFrame) { State().inFrame = inFrame; }

void SceneManager::Reset() {
    SceneState& s = State();
    // `s` refers to the static state, so this empties it in place: parsed files are forgotten and
    // handles start again at 1, which "Untitled" takes below.
    s = SceneState();
    sceneLoaded = {};
    activeSceneChanged = {};
    s.activeHandle = OpenScene("Untitled", -1, s.nextHandle++);
    // Hands the new active handle to the world, if there is one.
    SetCreationOverride(0);
}

}  // namespace engine
