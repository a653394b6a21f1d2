#include "Scripts/Player/Sleep.h"

#include "Core/Types.h"
#include "Time/Time.h"

namespace game {

void Sleep::Start() { SLP = false; }

// The bed's sleep may end while the pause menu holds the clock; sleeping gives normal time back.
void Sleep::sleep() {
    SLP = true;
    engine::Time::SetTimeScale(1.0f);
}

void Sleep::Describe(engine::TypeBuilder<Sleep>& t) { t.Method("sleep", &Sleep::sleep); }

ENGINE_REGISTER_TYPE(Sleep, engine::Behaviour);

}  // namespace game
