#pragma once

#include "Core/Event.h"
#include "UI/IPointerClickHandler.h"
#include "UI/Selectable.h"

namespace engine {

// An on/off switch flipped by a click while interactable; onValueChanged hears every change
// except those made without notifying.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    void OnPointerClick(const PointerEventData& eventData) override;

    static void Describe(TypeBuilder<Toggle>& t);

private:
    bool isOn_ = true;
};

}  // namespace engine
