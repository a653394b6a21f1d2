/*
 * Runs the toilet door on the shared template and adds the scare that ends the night. An exiting
 * opening with `WTF::BrommShouldBebehindTheDoorNow` set starts a timed chain: `OnOpened`, then
 * `LastNight`, then `FifthNight`. The chain stops the walker and pauses the audio on its way to
 * the next scene.
 */
#include "Scripts/Gameplay/Doors/DoorWCManager.h"

#include "Audio/AudioListener.h"
#include "Core/Log.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Core/LoadingScene.h"
#include "Scripts/Gameplay/Conversations/WTF.h"
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorColliderWC.h"
#include "Scripts/Player/CharacterControler.h"

namespace game {

DoorBody::Flags DoorWCManager::FlagSet() {
    return {DoorIsLocked, IsItEntringOrExiting, CheckIfCloseDoorColliderWC::IsCloseToDoor};
}

void DoorWCManager::Start() {
    StartDoor(*this, FlagSet(), true,
              engine::GameObject::FindObjectOfType<CheckIfCloseDoorColliderWC>(true) != nullptr);
    // The figure stays hidden until the scare shows it.
    if (Brommy) Brommy->SetActive(false);
}

void DoorWCManager::Update() { StepDoor(FlagSet()); }

void DoorWCManager::OnOpened(bool entering) {
    // The template has already opened the door by now, so returning here leaves an ordinary
    // opening.
    if (entering || !WTF::BrommShouldBebehindTheDoorNow) return;
    // Timed from the opening: the punch sounds at 0.7 s, the screen goes black at 1.5 s and the
    // scene load is asked for at 4.5 s.
    Invoke("LastNight", 1.5f);
    if (Brommy) Brommy->SetActive(true);
    if (scareSound) scareSound->PlayOneShot(scareSound->clip);
    // Nothing in this class releases the walker again.
    CharacterControler::StopW = true;
    if (punchSound) punchSound->PlayDelayed(0.7f);
}

void DoorWCManager::LastNight() {
    if (BlackImage) BlackImage->SetActive(true);
    // The pause belongs to the listener, not to one source, so `FifthNight` has to lift it or the
    // next scene would start silent.
    engine::AudioListener::SetPause(true);
    Invoke("FifthNight", 3.0f);
}

// Without the loader the scare would leave the guest frozen on a black, silent screen for good,
// so the fifth night is then loaded directly.
void DoorWCManager::FifthNight() {
    if (LoadingScene::Instance) {
        LoadingScene::Instance->LoadFifthNight();
    } else {
        engine::Debug::LogWarning("Door '" + gameObject().name +
                                  "': no scene loader; loading the fifth night directly");
        engine::SceneManager::LoadScene(LoadingScene::FIFTH_NIGHT);
    }
    engine::AudioListener::SetPause(false);
}

void DoorWCManager::Describe(engine::TypeBuilder<DoorWCManager>& t) {
    t.Field("BlackImage", &DoorWCManager::BlackImage);
    t.Field("punchSound", &DoorWCManager::punchSound);
    t.Field("scareSound", &DoorWCManager::scareSound);
    t.Field("Brommy", &DoorWCManager::Brommy);
    DescribeBody(t);
    // `Invoke` is given these two names as strings, so a renamed method must change in both
    // places.
    t.Method("LastNight", &DoorWCManager::LastNight);
    t.Method("FifthNight", &DoorWCManager::FifthNight);
}

ENGINE_REGISTER_TYPE(DoorWCManager, engine::Behaviour);

}  // namespace game
