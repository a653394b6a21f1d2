/*
 * Plays one sound on request through Fart, which Describe registers by name; with no source set,
 * each call logs a warning and plays nothing.
 */
#include "Scripts/Gameplay/Scares/ShitSound.h"

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"

namespace game {

void ShitSound::Fart() {
    if (!FartSFX) {
        engine::Debug::LogWarning("ShitSound '" + gameObject().name + "': FartSFX is not set");
        return;
    }
    FartSFX->Play();
}

void ShitSound::Describe(engine::TypeBuilder<ShitSound>& t) {
    t.Field("FartSFX", &ShitSound::FartSFX);
    t.Method("Fart", &ShitSound::Fart);
}

ENGINE_REGISTER_TYPE(ShitSound, engine::Behaviour);

}  // namespace game
