/*
 * Keeps the journal that all recorders share and registers the type, so that its field and methods
 * can be reached by name.
 */
#include "Recorder.h"

#include <stdexcept>

#include "Core/GameObject.h"
#include "Core/Statics.h"
#include "Core/Types.h"

namespace engine::testing {

std::vector<std::string>& Recorder::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Recorder::Note(const std::string& callback) {
    Journal().push_back(gameObject().name + "." + callback);
    // The entry is written before the throw, so the journal also shows the callback that failed.
    if (callback == throwIn) throw std::runtime_error("thrown by the recorder");
}

void Recorder::Describe(TypeBuilder<Recorder>& t) {
    t.Field("throwIn", &Recorder::throwIn);
    t.Method("Ping", &Recorder::Ping);
    t.Method("Say", &Recorder::Say);
    t.Method("Count", &Recorder::Count);
}

ENGINE_REGISTER_TYPE(Recorder, Behaviour);
// Empties the journal on a static reset, so entries don't carry over.
ENGINE_STATIC_RESET([] { Recorder::Journal().clear(); });

}  // namespace engine::testing
