/*
 * Hands over to the shared LoadingScene, which must already exist; nothing in the class itself
 * calls FinishNightMare1.
 */
#include "Scripts/Core/FinishNightmare1.h"

#include "Core/Types.h"
#include "Scripts/Core/LoadingScene.h"

namespace game {

void FinishNightmare1::FinishNightMare1() { LoadingScene::Instance->LoadThirdNight(); }

void FinishNightmare1::Describe(engine::TypeBuilder<FinishNightmare1>& t) {
    t.Method("FinishNightMare1", &FinishNightmare1::FinishNightMare1);
}

ENGINE_REGISTER_TYPE(FinishNightmare1, engine::Behaviour);

}  // namespace game
