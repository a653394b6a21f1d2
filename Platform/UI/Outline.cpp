/*
 * Keeps the enabled outlines in one file-local list: enabling adds the component, disabling takes
 * it out, and allLive reads the list into the caller's buffer.
 */
#include "UI/Outline.h"

#include "Core/LiveList.h"
#include "Core/Types.h"

namespace engine {
namespace {
LiveList<Outline> live;
}  // namespace

void Outline::allLive(std::vector<Outline*>& out) { live.Get(out); }

void Outline::OnEnable() { live.Add(*this); }

void Outline::OnDisable() { live.Remove(*this); }

void Outline::Describe(TypeBuilder<Outline>& t) {
    t.Field("outlineColor", &Outline::outlineColor);
    t.Field("outlineWidth", &Outline::outlineWidth);
}

ENGINE_REGISTER_TYPE(Outline, Behaviour);

}  // namespace engine
