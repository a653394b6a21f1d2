/*
 * Start only schedules Exit under its registered name; Exit then hands over to the shared
 * LoadingScene, which must exist by that time.
 */
#include "Scripts/Core/ExitAfterJumpscare1.h"

#include "Core/Types.h"
#include "Scripts/Core/LoadingScene.h"

namespace game {

void ExitAfterJumpscare1::Start() { Invoke("Exit", 2.0f); }

void ExitAfterJumpscare1::Exit() { LoadingScene::Instance->LoadFifthNight(); }

void ExitAfterJumpscare1::Describe(engine::TypeBuilder<ExitAfterJumpscare1>& t) {
    t.Method("Exit", &ExitAfterJumpscare1::Exit);
}

ENGINE_REGISTER_TYPE(ExitAfterJumpscare1, engine::Behaviour);

}  // namespace game
