#pragma once

#include "Core/Behaviour.h"
#include "Core/Math.h"

namespace engine {

class RectTransform;

// Something a canvas draws in its object's rectangle. A raycast target catches the pointer for
// its object (and for the handlers above it).
class Graphic : public Behaviour {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

    void Awake() override;

    static void Describe(TypeBuilder<Graphic>& t);

protected:
    Graphic() = default;
};

}  // namespace engine
