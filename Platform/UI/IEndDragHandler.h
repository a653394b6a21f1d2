#pragma once

#include "UI/PointerEventData.h"

namespace engine {

// A component that implements this hears from the event system when the pointer that dragged the object was released.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace engine
