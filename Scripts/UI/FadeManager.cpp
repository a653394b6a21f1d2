#include "Scripts/UI/FadeManager.h"

#include <utility>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Tween/Tween.h"

namespace game {

// The panel is looked up once: one added later is not seen.
void FadeManager::Awake() { _blackPanelGroup = GetComponentInChildren<engine::CanvasGroup>(false); }

void FadeManager::OnEnable() { Instance = this; }

void FadeManager::Play(bool fade, std::function<void()> ac, float fadeDuration) {
    if (!_blackPanelGroup) {
        engine::Debug::LogWarning("FadeManager: \"" + gameObject().name +
                                  "\" has no black panel; the fade does nothing");
        return;
    }
    engine::CanvasGroup& panel = *_blackPanelGroup;
    panel.alpha = fade ? 0.0f : 1.0f;
    // Written so that a duration that is not a number also gives 1 s.
    const float duration = fadeDuration > 0.0f ? fadeDuration : 1.0f;
    engine::Tween tween = engine::Tween::Alpha(panel, fade ? 1.0f : 0.0f, duration);
    if (ac) tween.OnComplete(std::move(ac));
}

ENGINE_REGISTER_TYPE(FadeManager, engine::Behaviour);

}  // namespace game
