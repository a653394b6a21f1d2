/*
 * Holds the prompt, press and hide-and-return steps that Toilet and Toilet2 call from their own
 * callbacks. Stay and Leave maintain `IsInside`, TakeE checks a press against it, and BeginUse
 * schedules the owner's FinishT, which is expected to call EndUse.
 */
#include "Scripts/Gameplay/Toilets/ToiletBody.h"

#include <cmath>
#include <string>

#include "Core/Log.h"
#include "Physics/Collider.h"
#include "Scripts/Player/UICanvasControllerInput.h"

namespace game {
namespace {

void Require(bool present, const engine::Behaviour& self, const char* part) {
    if (present) return;
    engine::Debug::LogWarning("Toilet '" + self.gameObject().name + "': " + part + " is not set");
}

}  // namespace

void ToiletBody::CheckParts(const engine::Behaviour& self) const {
    Require(bool(player), self, "player");
    Require(bool(ShitG), self, "ShitG");
    Require(bool(ToiletSound), self, "ToiletSound");
    Require(bool(E_UiLocked), self, "E_UiLocked");
}

void ToiletBody::Stay(const engine::Behaviour& self, engine::Collider& other, bool promptAllowed) {
    if (!other.CompareTag("Player")) return;
    IsInside = true;
    // Without a player only the facing test is lost: `IsInside` is already set, so E still works.
    if (!player) return;
    const engine::Transform& body = player->transform();
    engine::Vector3 d = self.transform().position() - body.position();
    d.y = 0.0f;
    const float length = std::sqrt(d.x * d.x + d.z * d.z);
    d = length > 1e-5f ? d / length : engine::Vector3(0.0f);
    // With a level unit forward of (0,0,1), a toilet offset of (1,2) in x and z gives about 0.89
    // and counts as facing, while (1,1) gives about 0.71 and does not. Standing on the same spot
    // gives a zero vector, so never facing.
    const bool facing = glm::dot(d, body.forward()) > 0.8f;
    SetPrompt(facing && !IsDone && promptAllowed);
}

void ToiletBody::Leave(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    IsInside = false;
    SetPrompt(false);
}

// Only a test: the caller must go on to BeginUse, which sets `IsDone`.
bool ToiletBody::TakeE() { return UICanvasControllerInput::KeyE() && IsInside && !IsDone; }

void ToiletBody::BeginUse(engine::Behaviour& self) {
    if (ShitG) ShitG->SetActive(true);
    if (player) player->SetActive(false);
    // Scheduled on the toilet, not on the player object just deactivated; the owner registers
    // FinishT under this name.
    self.Invoke("FinishT", 6.0f);
    IsDone = true;
}

void ToiletBody::EndUse() {
    if (player) player->SetActive(true);
    if (ShitG) ShitG->SetActive(false);
    if (ToiletSound) ToiletSound->Play();
}

void ToiletBody::SetPrompt(bool shown) {
    if (E_UiLocked) E_UiLocked->SetBool("FadeIn", shown);
}

}  // namespace game
