#pragma once

#include "Core/Behaviour.h"
#include "Core/Event.h"
#include "Core/Math.h"
#include "Core/Ref.h"
#include "UI/IDragHandler.h"
#include "UI/IEndDragHandler.h"
#include "UI/IPointerDownHandler.h"
#include "UI/IPointerUpHandler.h"
#include "UI/PointerEventData.h"
#include "UI/RectTransform.h"

namespace game {

// A floating joystick: its base appears where the finger lands and the knob follows the finger,
// held on the rim. It sends the knob's offset divided by the radius (length at most 1) and is
// invisible while untouched.
class UIVirtualJoystick : public engine::Behaviour,
                          public engine::IPointerDownHandler,
                          public engine::IDragHandler,
                          public engine::IPointerUpHandler,
                          public engine::IEndDragHandler {
public:
    using Event = engine::Event<engine::Vector2>;

    Event joystickOutputEvent;
    engine::Ref<engine::RectTransform> analogBackground;
    // A child of the base, so that its local position is its offset from the base's centre.
    engine::Ref<engine::RectTransform> analogCenter;
    engine::Vector2 velocityDirection{0.0f};

    virtual void Reset();
    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    void OnEndDrag(const engine::PointerEventData& eventData) final;

    void OnEnable() override;

    static void Describe(engine::TypeBuilder<UIVirtualJoystick>& t);

private:
    static constexpr float kDefaultRadius = 150.0f;

    void SetAnalogPosition(const engine::PointerEventData& eventData);
    void OutputPointerEventValue(engine::Vector2 pointerPosition);
    void ReleaseAnalog();
    void ShowAnalog(bool show);

    engine::PointerEventData _lastPointerData;
    float _analogRadius = 0.0f;
};

}  // namespace game
