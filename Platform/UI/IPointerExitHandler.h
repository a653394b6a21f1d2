#pragma once

#include "UI/PointerEventData.h"

namespace engine {

// A component that implements this hears from the event system when the pointer left the object and its children; a
// touch leaves when it is lifted.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

}  // namespace engine
