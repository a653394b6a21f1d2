/*
 * Holds the journal shared by the lamps and describes the fields and methods that curves, events
 * and timeline markers reach by name.
 */
#include "Lamp.h"

#include "Core/GameObject.h"
#include "Core/Statics.h"
#include "Core/Types.h"

namespace engine::testing {

std::vector<std::string>& Lamp::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Lamp::Note(const std::string& call) { Journal().push_back(gameObject().name + "." + call); }

void Lamp::Describe(TypeBuilder<Lamp>& t) {
    t.Field("level", &Lamp::level);
    t.Field("lit", &Lamp::lit);
    t.Field("count", &Lamp::count);
    t.Method("Flash", &Lamp::Flash);
    t.Method("Dim", &Lamp::Dim);
    t.Method("Say", &Lamp::Say);
}

ENGINE_REGISTER_TYPE(Lamp, Behaviour);
// The journal is static, so earlier calls would otherwise stay in it.
ENGINE_STATIC_RESET([] { Lamp::Journal().clear(); });

}  // namespace engine::testing
