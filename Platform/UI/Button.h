#pragma once

#include "Core/Event.h"
#include "UI/IPointerClickHandler.h"
#include "UI/Selectable.h"

namespace engine {

// Raises onClick when pressed and released over it while interactable. Listeners bound in the
// scene data run first, then those added in code.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& eventData) override;

    static void Describe(TypeBuilder<Button>& t);
};

}  // namespace engine
