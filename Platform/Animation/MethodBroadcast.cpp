/*
 * Looks a method up by name on each behaviour of one object and calls it where the argument suits
 * the parameter, counting the calls. The behaviours are first copied into refs, because a called
 * method may destroy its neighbours or the object itself. A count of 0 ends in a warning.
 */
#include "Animation/MethodBroadcast.h"

#include <vector>

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Guard.h"
#include "Core/Log.h"
#include "Core/Types.h"

namespace engine {
namespace {

Value Fit(const Value& argument, ValueKind parameter) {
    // Int widens to float, so 3 reaches a float parameter as 3.0; a float is not narrowed for an
    // int parameter.
    if (parameter == ValueKind::Float && KindOf(argument) == ValueKind::Int) return float(std::get<int>(argument));
    return argument;
}

}  // namespace

int MethodBroadcast::Send(GameObject& target, const std::string& method, const Value& argument,
                          std::string_view source) {
    std::vector<Ref<Behaviour>> behaviours;
    for (Behaviour* b : target.GetComponents<Behaviour>()) behaviours.emplace_back(b);
    const Ref<GameObject> object(&target);
    int taken = 0;
    for (const Ref<Behaviour>& ref : behaviours) {
        Behaviour* b = ref.TryGet();
        const TypeDescription* type = b ? TypeRegistry::Of(*b) : nullptr;
        const auto found = type ? type->FindMethod(method) : TypeDescription::Found<MethodDescription>{};
        if (!found) continue;
        const ValueKind parameter = found.member->parameter;
        const Value fitted = Fit(argument, parameter);
        // A method without a parameter is called whatever the argument; otherwise the kinds must
        // match exactly after fitting.
        if (parameter != ValueKind::None && parameter != KindOf(fitted)) continue;
        ++taken;
        Guard::Run(object ? object->name : "?", method, [&] { TypeRegistry::CallMethod(*b, method, fitted); });
    }
    if (taken == 0) {
        Debug::LogWarning(std::string(source) + " \"" + method + "\" with " + ValueKindName(KindOf(argument)) +
                          " on \"" + (object ? object->name : "?") + "\": no behaviour there takes it");
    }
    return taken;
}

}  // namespace engine
