/*
 * Turns preset names into platform haptics: Play checks the active switch, Preset maps the name to
 * a HapticType, and engine::Haptics plays it. Awake settles which instance is the shared one and
 * subscribes to scene loads; OnDestroy ends that subscription.
 */
#include "Scripts/Core/VibrationsManager.h"

#include <optional>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Scenes/SceneManager.h"
#include "Services/Haptics.h"

namespace game {
namespace {

// The match is exact and case-sensitive: "Light" gives LightImpact, "light" gives nullopt.
std::optional<engine::HapticType> Preset(const std::string& name) {
    using engine::HapticType;
    if (name == "Selection") return HapticType::Selection;
    if (name == "Success") return HapticType::Success;
    if (name == "Warning") return HapticType::Warning;
    if (name == "Failure") return HapticType::Failure;
    if (name == "Light") return HapticType::LightImpact;
    if (name == "Medium") return HapticType::MediumImpact;
    if (name == "Heavy") return HapticType::HeavyImpact;
    return std::nullopt;
}

}  // namespace

void VibrationsManager::Awake() {
    // The second test lets the shared instance pass through Awake again without destroying itself.
    if (!Instance || Instance.TryGet() == this) {
        Instance = this;
        engine::DontDestroyOnLoad(&gameObject());
    } else {
        engine::Object::Destroy(&gameObject());
    }
    sceneLoadedToken = engine::SceneManager::sceneLoaded.AddListener(
        [this](engine::Scene scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

// The listener captures this, so it must be gone before the object is.
void VibrationsManager::OnDestroy() { engine::SceneManager::sceneLoaded.RemoveListener(sceneLoadedToken); }

void VibrationsManager::Play(const std::string& name) {
    // Returns ahead of the log line, so a switched-off service leaves no trace of the request.
    if (!active) return;
    engine::Debug::Log("Vibration: " + name);
    if (auto type = Preset(name)) engine::Haptics::Play(*type);
}

void VibrationsManager::Describe(engine::TypeBuilder<VibrationsManager>& t) {
    t.Method("Play", &VibrationsManager::Play);
    t.Method("SetActive", &VibrationsManager::SetActive);
}

ENGINE_REGISTER_TYPE(VibrationsManager, engine::Behaviour);

}  // namespace game
