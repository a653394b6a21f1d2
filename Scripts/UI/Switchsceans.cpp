#include "Scripts/UI/Switchsceans.h"

#include "Core/Types.h"
#include "Scenes/SceneManager.h"

namespace game {

void Switchsceans::StartFirstNight() { engine::SceneManager::LoadScene("FirstNight"); }

void Switchsceans::Describe(engine::TypeBuilder<Switchsceans>& t) {
    t.Method("StartFirstNight", &Switchsceans::StartFirstNight);
}

ENGINE_REGISTER_TYPE(Switchsceans, engine::Behaviour);

}  // namespace game
