#pragma once

#include <functional>

#include "Core/Behaviour.h"
#include "Core/Event.h"
#include "Core/Ref.h"
#include "Core/Statics.h"
#include "UI/Button.h"

namespace game {

// The content warning over the intro, shown at most once a run. The first overlay lives across
// loads and hears the loads after its own: it shows for the first later load of "StartScene" and
// hides itself for good on any other. A later copy only deactivates itself.
class WarningTracker : public engine::Behaviour {
public:
    // The run's first overlay; set before its first frame and never cleared.
    static inline engine::Static<engine::Ref<WarningTracker>> Instance;

    engine::Ref<engine::Button> ok;
    bool alreadyShown = false;

    // Its own canvas group is not transparent and its own object is active.
    bool IsVisible() const;
    // The animator state "Fade" from its start.
    void PlayFade();
    // OK then hides itself and calls `a`; listeners added in code before are dropped, those of
    // the scene data stay.
    void InitOkButtonCallback(std::function<void()> a);

    void Start() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<WarningTracker>& t);

private:
    void UpdateWarning(const std::string& sceneName);

    engine::ListenerToken sceneLoadedToken;
};

}  // namespace game
