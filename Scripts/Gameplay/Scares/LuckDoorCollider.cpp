/*
 * Plays a door scare as a chain of timed steps: the trigger starts a greeting, JumpScaree follows,
 * and FinishGame ends the game. Each step schedules the next through Invoke, using the method
 * names that Describe registers.
 */
#include "Scripts/Gameplay/Scares/LuckDoorCollider.h"

#include "Audio/AudioListener.h"
#include "Core/Types.h"
#include "Physics/Collider.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Player/CharacterControler.h"
#include "Services/Cursor.h"
#include "Time/Time.h"

namespace game {

void LuckDoorCollider::Start() {
    SpamStoper = false;
    CanLock = false;
    CharacterControler::JumpScare = false;
    if (BrommHeadJumpscare) BrommHeadJumpscare->SetActive(false);
}

void LuckDoorCollider::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player") || !CanLock || SpamStoper) return;
    if (OhHelloThere) OhHelloThere->Play();
    Invoke("JumpScaree", 1.5f);
    // Without this latch, leaving and coming back within the 1.5 s wait would queue a second scare
    // and a second ending.
    SpamStoper = true;
}

void LuckDoorCollider::JumpScaree() {
    // Unqualified, JumpScare is this object's audio source; CharacterControler::JumpScare below is
    // the player controller's flag.
    if (JumpScare) JumpScare->Play();
    CharacterControler::JumpScare = true;
    // Counted from the scare, so the ending comes 1.5 + 4 = 5.5 s after entry.
    Invoke("FinishGame", 4.0f);
    if (BrommHeadJumpscare) BrommHeadJumpscare->SetActive(true);
}

void LuckDoorCollider::FinishGame() {
    engine::Time::SetTimeScale(0.0f);
    engine::Cursor::visible = true;
    engine::Cursor::lockState = engine::CursorLockMode::None;
    engine::AudioListener::SetPause(true);
    engine::SceneManager::LoadScene("FinishGame");
}

void LuckDoorCollider::Describe(engine::TypeBuilder<LuckDoorCollider>& t) {
    t.Field("JumpScare", &LuckDoorCollider::JumpScare);
    t.Field("OhHelloThere", &LuckDoorCollider::OhHelloThere);
    t.Field("SpamStoper", &LuckDoorCollider::SpamStoper);
    t.Field("BrommHeadJumpscare", &LuckDoorCollider::BrommHeadJumpscare);
    t.Method("JumpScaree", &LuckDoorCollider::JumpScaree);
    t.Method("FinishGame", &LuckDoorCollider::FinishGame);
}

ENGINE_REGISTER_TYPE(LuckDoorCollider, engine::Behaviour);

}  // namespace game
