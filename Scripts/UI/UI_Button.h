#pragma once

#include <memory>

#include "Audio/AudioClip.h"
#include "Core/Behaviour.h"
#include "Core/Event.h"
#include "Core/Math.h"
#include "Core/Ref.h"
#include "UI/Button.h"
#include "UI/CanvasGroup.h"
#include "UI/IPointerDownHandler.h"
#include "UI/IPointerExitHandler.h"
#include "UI/IPointerUpHandler.h"

namespace game {

// A menu button that shrinks while pressed, gives a light haptic, and on release plays its click
// and raises its own click event, wherever the finger is by then. The standard button on the same
// object only carries the interactable flag; a canvas group is added when the object has none.
class UI_Button : public engine::Behaviour,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IPointerExitHandler {
public:
    // An absolute uniform scale, not a factor of the scale at creation.
    float m_PressScale = 0.8f;
    // Scaled seconds of each scale tween.
    float m_PressDuration = 0.2f;
    // Listeners come from code only.
    engine::Event<> onClick;

    // Dims the button to 0.6 when off.
    void SetInteractable(bool b);
    bool pointerIsUp() const { return pointerUp; }

    void Awake() override;
    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    void OnPointerExit(const engine::PointerEventData& eventData) override;

    static void Describe(engine::TypeBuilder<UI_Button>& t);

private:
    // The group's flag and the button's own flag; groups above the object do not count.
    bool interactable() const;
    void ScaleTo(const engine::Vector3& scale);

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Vector3 originalScale{1.0f};
    std::shared_ptr<engine::AudioClip> m_ActiveClip;
    bool pointerUp = false;
    engine::Ref<engine::Button> button;
};

}  // namespace game
