/*
 * Registers the test components as Behaviour types and implements Meddler's one-shot hooks, which
 * Run looks up by callback name after noting the call in the journal.
 */
#include "TestComponents.h"

namespace engine::testing {

ENGINE_REGISTER_TYPE(Pointer, Behaviour);
ENGINE_REGISTER_TYPE(FieldKinds, Behaviour);
ENGINE_REGISTER_TYPE(Meddler, Behaviour);

std::map<std::string, std::function<void(Meddler&)>>& Meddler::Hooks() {
    static std::map<std::string, std::function<void(Meddler&)>> hooks;
    return hooks;
}

void Meddler::Run(const std::string& callback) {
    Recorder::Journal().push_back(gameObject().name + "." + callback);
    auto it = Hooks().find(callback);
    if (it == Hooks().end()) return;
    // The copy keeps the function alive once its entry is erased. Erasing before the call means a
    // hook that triggers the same callback again, on this or another Meddler, does not run twice.
    const auto hook = it->second;
    Hooks().erase(it);
    hook(*this);
}

}  // namespace engine::testing
