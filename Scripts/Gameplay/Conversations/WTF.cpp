/*
 * Entry shows the line, stops the walker and raises IsInside; Space acts only while that flag is
 * up, and exit lowers it, so a later entry plays the line again.
 */
#include "Scripts/Gameplay/Conversations/WTF.h"

#include <string>

#include "Core/Log.h"
#include "Core/Types.h"
#include "Physics/Collider.h"
#include "Scripts/Core/ScenePart.h"
#include "Scripts/Player/CharacterControler.h"
#include "Scripts/Player/UICanvasControllerInput.h"

namespace game {

void WTF::Awake() {
    const std::string who = "Outcry '" + gameObject().name + "'";
    if (!Subtitle) engine::Debug::LogWarning(who + " has no subtitle panel");
    if (!PlayerText) engine::Debug::LogWarning(who + " has no player subtitle text");
}

void WTF::OnTriggerEnter(engine::Collider& other) {
    // IsInside also drops repeated enter calls, should more than one Player collider come in.
    if (!other.CompareTag("Player") || IsInside) return;
    ScenePart::SetActive(Subtitle, true);
    ScenePart::SetActive(PlayerTextGB, true);
    ScenePart::SetActive(BrommTextGB, false);
    if (PlayerText) PlayerText->text = shockedLine;
    IsInside = true;
    CharacterControler::StopW = true;
}

void WTF::Update() {
    // The dismissal leaves IsInside up: the line stays away until the guest has left and come
    // back, and a further Space inside just repeats these writes.
    if (!UICanvasControllerInput::KeySpace() || !IsInside) return;
    ScenePart::SetActive(BrommTextGB, false);
    ScenePart::SetActive(Subtitle, false);
    // Static, so the value outlives this object; nothing here lowers it.
    BrommShouldBebehindTheDoorNow = true;
    CharacterControler::StopW = false;
}

void WTF::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Player")) IsInside = false;
}

void WTF::Describe(engine::TypeBuilder<WTF>& t) {
    t.Field("IsInside", &WTF::IsInside);
    t.Field("Subtitle", &WTF::Subtitle);
    t.Field("BrommTextGB", &WTF::BrommTextGB);
    t.Field("PlayerTextGB", &WTF::PlayerTextGB);
    t.Field("PlayerText", &WTF::PlayerText);
    t.Field("shockedLine", &WTF::shockedLine);
}

ENGINE_REGISTER_TYPE(WTF, engine::Behaviour);

}  // namespace game
