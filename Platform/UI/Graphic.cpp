/*
 * Gives drawable components their rectangle: waking up makes sure the object has a RectTransform,
 * adding one if there is none.
 */
#include "UI/Graphic.h"

#include "Core/GameObject.h"
#include "Core/Types.h"
#include "UI/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::Awake() { RectTransform::Require(gameObject()); }

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
}

ENGINE_REGISTER_TYPE(Graphic, Behaviour);

}  // namespace engine
