/*
 * Leaves the scene in two steps: Start schedules Exit, and Exit picks the night through the shared
 * LoadingScene, which must exist by then.
 */
#include "Scripts/Core/ExitAfterJumpscare.h"

#include "Core/Types.h"
#include "Scripts/Core/LoadingScene.h"
#include "Scripts/Core/VibrationsManager.h"

namespace game {

void ExitAfterJumpscare::Start() {
    VibrationsManager::Instance->Play("Heavy");
    // Names the method as Describe registers it, so both strings have to change together.
    Invoke("Exit", 3.0f);
}

void ExitAfterJumpscare::Exit() {
    if (IsNight5) {
        LoadingScene::Instance->LoadFifthNight();
        return;
    }
    LoadingScene::Instance->LoadFirstNight(true);
}

void ExitAfterJumpscare::Describe(engine::TypeBuilder<ExitAfterJumpscare>& t) {
    t.Field("IsNight5", &ExitAfterJumpscare::IsNight5);
    t.Method("Exit", &ExitAfterJumpscare::Exit);
}

ENGINE_REGISTER_TYPE(ExitAfterJumpscare, engine::Behaviour);

}  // namespace game
