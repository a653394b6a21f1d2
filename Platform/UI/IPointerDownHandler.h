#pragma once

#include "UI/PointerEventData.h"

namespace engine {

// A component that implements this hears from the event system when the pointer went down over the object.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

}  // namespace engine
