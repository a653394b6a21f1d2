#pragma once

#include "Core/Behaviour.h"
#include "UI/PointerEventData.h"

namespace engine {

// A control the player works: it answers the pointer only while interactable. The event system
// still delivers pointer events to a control that is not; the control ignores them.
class Selectable : public Behaviour {
public:
    bool interactable = true;

    // Its own flag, every canvas group at or above its object, and the behaviour live.
    bool IsInteractable() const;

    static void Describe(TypeBuilder<Selectable>& t);

protected:
    Selectable() = default;
    // A press of the primary button (or a touch) on an interactable control.
    bool Accepts(const PointerEventData& eventData) const;
};

}  // namespace engine
