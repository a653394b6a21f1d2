#pragma once

#include "Core/Behaviour.h"
#include "Core/Event.h"
#include "Core/Ref.h"
#include "Core/Routine.h"
#include "Core/Statics.h"
#include "Scenes/Scene.h"

namespace game {

// The screen-effects switch as a whole: the render volumes of the scenes and every camera's
// post-processing pass. Stored under "K_PostProcessing"; with nothing stored a weak device starts
// with it off. Applied once the first scene has loaded, after every later load and once more a
// frame after it, for what the new scene's objects switch on when they start.
class PostProcessingSettings {
public:
    static constexpr const char* SaveboxKey = "K_PostProcessing";

    // Any stored value other than 1 reads as off.
    static bool IsEnabled();
    // Remembers, stores, saves and applies at once.
    static void SetIsEnabled(bool value);
    static void Apply(bool enabled);

    // Hosts the routine that applies a frame after a load; created on first need and kept alive.
    class PostProcessingApplyRunner : public engine::Behaviour {
    public:
        static void Run(engine::Routine routine);

    private:
        friend struct PostProcessingSettingsBoot;
        static inline engine::Static<engine::Ref<PostProcessingApplyRunner>> instance;
    };

private:
    friend struct PostProcessingSettingsBoot;

    static bool DefaultPostProcessingEnabled();
    static bool IsWeakAndroidDevice();
    static void Initialize();
    static void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
    static engine::Routine ApplyAfterSceneStart();

    static inline engine::ListenerToken initializeListener_;
    static inline engine::Static<engine::ListenerToken> sceneLoadedListener_{{}};
};

}  // namespace game
