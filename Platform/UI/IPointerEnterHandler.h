#pragma once

#include "UI/PointerEventData.h"

namespace engine {

// A component that implements this hears from the event system when the pointer came over the object or one of its
// children.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

}  // namespace engine
