#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Core/AsyncOperation.h"
#include "Core/Event.h"
#include "Scenes/Scene.h"

namespace engine {

class GameObject;

// Where SceneManager::FindByPath looks for a path's first name.
enum class PathScope {
    LoadedScenes,  // the roots of every loaded scene and the persistent objects
    ActiveScene,   // the roots of the active scene only
};

// Scenes by name from the build list. A single load destroys every object that is not
// persistent, creates the new scene's objects, makes it active, raises active-scene-changed
// and then scene-loaded, all before any new object's Start.
class SceneManager {
public:
    static Event<Scene, LoadSceneMode> sceneLoaded;
    static Event<Scene, Scene> activeSceneChanged;

    static Scene GetActiveScene();
    static int sceneCount();

    // Outside a frame the load happens at once; inside one, at the frame's scene-load phase.
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    // Completes in a later frame. A name that is not in the build list, or a file that
    // cannot be read, gives an operation that fails at once and leaves the current scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    static int sceneCountInBuildSettings();
    static std::string GetScenePathByBuildIndex(int buildIndex);
    static int GetBuildIndexByName(std::string_view name);
    static const std::vector<std::string>& buildList();

    static void DontDestroyOnLoad(GameObject* object);
    static constexpr int kPersistentSceneHandle = -1;

    // The object at `path` ("Canvas/Menu/NewGame": a root's name, then its children's), inactive
    // ones included. Of several roots of the first name, the first in creation order that holds
    // the rest of the path; null when none does. Cheap enough to ask every frame: it allocates
    // nothing.
    static GameObject* FindByPath(std::string_view path, PathScope scope);

    // Engine only.
    static bool LoadBuildList(const std::string& path);
    static void SetBuildList(std::vector<std::string> names);
    static void ProcessLoads();
    static void SetInFrame(bool inFrame);
    static void Reset();
};

struct SceneRecord {
    std::string name;
    std::string path;
    int buildIndex = -1;
    bool loaded = false;
};
const SceneRecord* FindSceneRecord(int handle);

inline void DontDestroyOnLoad(GameObject* object) { SceneManager::DontDestroyOnLoad(object); }

}  // namespace engine
