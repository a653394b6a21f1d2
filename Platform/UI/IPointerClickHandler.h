#pragma once

#include "UI/PointerEventData.h"

namespace engine {

// A component that implements this hears from the event system when the pointer was pressed and released over the
// object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace engine
