/*
 * Ends the game from a trigger volume. The trigger callbacks keep IsInside and the E prompt in
 * step, and Update reads that flag together with the E key to run the closing sequence. The
 * sequence finishes with a delayed call to ExitGame, which quits the application.
 */
#include "Scripts/Gameplay/Exits/ExitZudiz.h"

#include "Core/Application.h"
#include "Core/Types.h"
#include "Physics/Collider.h"
#include "Scripts/Core/ScenePart.h"
#include "Scripts/Player/CharacterControler.h"
#include "Scripts/Player/UICanvasControllerInput.h"

namespace game {

void ExitZudiz::Start() {
    const char* type = "ExitZudiz";
    ScenePart::Check(*this, type, "GoDRAYImage", bool(GoDRAYImage));
    ScenePart::Check(*this, type, "GoDRAYImageAnim", bool(GoDRAYImageAnim));
    ScenePart::Check(*this, type, "GUDRAY", bool(GUDRAY));
    ScenePart::Check(*this, type, "GodraySound", bool(GodraySound));
    ScenePart::Check(*this, type, "E_UiLocked", bool(E_UiLocked));
    ScenePart::Check(*this, type, "OpenDoors", bool(OpenDoors));
    // Stays hidden until Update activates it as part of the sequence.
    ScenePart::SetActive(GoDRAYImage, false);
}

void ExitZudiz::OnTriggerEnter(engine::Collider& other) {
    // With IsInside already set, a further player collider entering does not raise the prompt
    // again.
    if (!other.CompareTag("Player") || IsInside) return;
    ScenePart::SetBool(E_UiLocked, "FadeIn", true);
    IsInside = true;
}

void ExitZudiz::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    IsInside = false;
    ScenePart::SetBool(E_UiLocked, "FadeIn", false);
}

void ExitZudiz::Update() {
    if (!IsInside || !UICanvasControllerInput::KeyE()) return;
    ScenePart::SetBool(OpenDoors, "OpenD", true);
    ScenePart::SetActive(GUDRAY, true);
    CharacterControler::StopW = true;
    ScenePart::Play(GodraySound);
    ScenePart::SetActive(GoDRAYImage, true);
    ScenePart::SetBool(GoDRAYImageAnim, "godray", true);
    // Scheduled by name, so Update returns at once and the light and sound have the delay to
    // themselves. Describe registers the method under this same string, so a rename has to change
    // both.
    Invoke("ExitGame", kQuitDelay);
}

void ExitZudiz::ExitGame() { engine::Application::Quit(); }

void ExitZudiz::Describe(engine::TypeBuilder<ExitZudiz>& t) {
    t.Field("GoDRAYImage", &ExitZudiz::GoDRAYImage);
    t.Field("GoDRAYImageAnim", &ExitZudiz::GoDRAYImageAnim);
    t.Field("GUDRAY", &ExitZudiz::GUDRAY);
    t.Field("GodraySound", &ExitZudiz::GodraySound);
    t.Field("IsInside", &ExitZudiz::IsInside);
    t.Field("E_UiLocked", &ExitZudiz::E_UiLocked);
    t.Field("OpenDoors", &ExitZudiz::OpenDoors);
    t.Method("ExitGame", &ExitZudiz::ExitGame);
}

ENGINE_REGISTER_TYPE(ExitZudiz, engine::Behaviour);

}  // namespace game
