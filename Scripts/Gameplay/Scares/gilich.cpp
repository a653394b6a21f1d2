/*
 * Runs a one-way ending for the player who enters the trigger. The trigger callbacks only keep
 * IsInside up to date; Update sees it and starts the animation, the sound and the delayed
 * DropPlayer, which in turn schedules Quit.
 */
#include "Scripts/Gameplay/Scares/gilich.h"

#include "Core/Application.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Physics/Collider.h"

namespace game {

void gilich::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player") && !IsInside) IsInside = true;
}

void gilich::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    IsInside = false;
    IsDone = false;
}

void gilich::Update() {
    if (!IsInside || IsDone || isComplitlyDone) return;
    engine::Debug::Log("Drop A KEY");
    IsDone = true;
    if (glichAnim) glichAnim->SetBool("Glich", true);
    Invoke("DropPlayer", 3.0f);
    // Leaving the trigger clears IsDone but not this flag, so walking out and back in cannot start
    // the sequence again. Leaving does not cancel the pending calls either.
    isComplitlyDone = true;
    if (GlichSound) GlichSound->Play();
}

void gilich::DropPlayer() {
    if (Colliders) Colliders->SetActive(false);
    Invoke("Quit", 3.0f);
}

void gilich::Quit() { engine::Application::Quit(); }

void gilich::Describe(engine::TypeBuilder<gilich>& t) {
    t.Field("GlichSound", &gilich::GlichSound);
    t.Field("Colliders", &gilich::Colliders);
    t.Field("IsInside", &gilich::IsInside);
    t.Field("IsDone", &gilich::IsDone);
    t.Field("glichAnim", &gilich::glichAnim);
    t.Method("DropPlayer", &gilich::DropPlayer);
    t.Method("Quit", &gilich::Quit);
}

ENGINE_REGISTER_TYPE(gilich, engine::Behaviour);

}  // namespace game
