#pragma once

#include "Core/Event.h"
#include "Core/Ref.h"
#include "UI/IPointerClickHandler.h"
#include "UI/Selectable.h"

namespace engine {

class Graphic;

// An on/off switch flipped by a click while interactable; onValueChanged hears every change
// except those made without notifying. Its graphic (a check mark, a lit knob) is drawn while it
// is on, whichever way it got there.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData& eventData) override;

    void Awake() override;

    static void Describe(TypeBuilder<Toggle>& t);

private:
    void Show();

    bool isOn_ = true;
};

}  // namespace engine
