/*
 * Declares a component that reports a press as a state, with a single event for both its start and
 * its end.
 */
#pragma once

#include "Core/Behaviour.h"
#include "Core/Event.h"
#include "UI/IPointerDownHandler.h"
#include "UI/IPointerUpHandler.h"
#include "UI/PointerEventData.h"

namespace game {

// A hold button: true while pressed, false once released.
class UIVirtualButtonAdvance : public engine::Behaviour,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler {
public:
    using BoolEvent = engine::Event<bool>;

    // Receives true on pointer down and false on pointer up; `Describe` registers it by name.
    BoolEvent buttonStateOutputEvent;

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    // Public, so a state can also be sent without a pointer event.
    void OutputButtonStateValue(bool buttonState);

    static void Describe(engine::TypeBuilder<UIVirtualButtonAdvance>& t);
};

}  // namespace game
