/*
 * Gates pointer input for the controls derived from it.
 */
#include "UI/Selectable.h"

#include "Core/GameObject.h"
#include "Core/Types.h"
#include "UI/CanvasGroup.h"

namespace engine {

// Worked out afresh on each call and never cached, so a flag or group changed between two events
// counts for the second.
bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(transform());
}

bool Selectable::Accepts(const PointerEventData& eventData) const {
    return eventData.button == PointerEventData::InputButton::Left && IsInteractable();
}

void Selectable::Describe(TypeBuilder<Selectable>& t) { t.Field("interactable", &Selectable::interactable); }

ENGINE_REGISTER_TYPE(Selectable, Behaviour);

}  // namespace engine
