#pragma once

#include <string>

#include "Core/Behaviour.h"
#include "Core/Event.h"
#include "Core/Ref.h"
#include "Core/Statics.h"
#include "Scenes/Scene.h"

namespace game {

// The haptic service: named presets played through the platform's haptics. The first service
// lives for the run; a later copy destroys itself.
class VibrationsManager : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<VibrationsManager>> Instance;

    // "Selection", "Success", "Warning", "Failure", "Light", "Medium" or "Heavy"; any other
    // name is logged and plays nothing.
    void Play(const std::string& name);
    void SetActive(bool v) { active = v; }
    bool IsActive() const { return active; }

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<VibrationsManager>& t);

private:
    void OnSceneLoaded(engine::Scene, engine::LoadSceneMode) {}

    bool active = true;
    bool isVibrating = false;
    engine::ListenerToken sceneLoadedToken;
};

}  // namespace game
