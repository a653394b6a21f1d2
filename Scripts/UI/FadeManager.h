#pragma once

#include <functional>

#include "Core/Behaviour.h"
#include "Core/Ref.h"
#include "Core/Statics.h"
#include "UI/CanvasGroup.h"

namespace game {

// The full-screen black fade of a scene: a tween of its panel's group opacity.
class FadeManager : public engine::Behaviour {
public:
    // The fade object enabled last; kept when that object goes.
    static inline engine::Static<engine::Ref<FadeManager>> Instance;

    // To black when `fade`, from black otherwise, over `fadeDuration` scaled seconds (1 when not
    // above 0), then `ac`. Without a panel nothing changes and `ac` is never called.
    void Play(bool fade, std::function<void()> ac, float fadeDuration);

    void Awake() override;
    void OnEnable() override;

private:
    engine::Ref<engine::CanvasGroup> _blackPanelGroup;
};

}  // namespace game
