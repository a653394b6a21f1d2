#include "Scripts/Gameplay/Conversations/TriggerEnter01.h"

#include <optional>
#include <string>

#include "Core/Log.h"
#include "Core/Types.h"
#include "Physics/Collider.h"
#include "Scripts/Core/SaveTasks.h"
#include "Scripts/Core/ScenePart.h"
#include "Scripts/Gameplay/Conversations/ConverationHandler.h"
#include "Scripts/Player/UICanvasControllerInput.h"

namespace game {

void TriggerEnter01::Start() {
    const std::string who = "Check-in '" + gameObject().name + "'";
    if (!txt) engine::Debug::LogWarning(who + " has no text field");
    if (!ConUI) engine::Debug::LogWarning(who + " has no panel");
    if (!intrectUI) engine::Debug::LogWarning(who + " has no prompt; it cannot be started");
    ScenePart::SetActive(ConUI, false);
    if (CheckedInBefore()) {
        // A night started again (Continue, a return from a jump scare) goes on from the desk's
        // saved step.
        if (intrectUI) engine::Object::Destroy(intrectUI.get());
        intrectUI = {};
        ScenePart::SetActive(DoorC, true);
        return;
    }
    ScenePart::SetActive(DoorC, false);
    ScenePart::SetActive(intrectUI, false);
}

// The exchange is not saved, but the talk it leads to is: a record of that talk means the guest
// had checked in.
bool TriggerEnter01::CheckedInBefore() const {
    if (!DoorC || !SaveTasks::Instance) return false;
    const auto* desk = DoorC->GetComponent<ConverationHandler>();
    std::optional<ValuesToSave> record;
    return desk && SaveTasks::Instance->LoadSceneData(desk->sceneIndex, record);
}

void TriggerEnter01::OnTriggerStay(engine::Collider& other) {
    if (!other.CompareTag("Player") || !intrectUI) return;
    isInside = true;
    intrectUI->SetActive(true);
}

void TriggerEnter01::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    isInside = false;
    if (intrectUI) intrectUI->SetActive(false);
}

// E is read every frame, not in the stay notification: physics steps every 0.02 s, so some
// frames have none, and an E in such a frame would be lost.
void TriggerEnter01::Update() {
    if (!isInside || !intrectUI || !UICanvasControllerInput::KeyE()) return;
    intrectUI->SetActive(false);
    engine::Object::Destroy(intrectUI.get());
    // The prompt dies only at the frame's end: forget it now so the exchange starts once.
    intrectUI = {};
    conversation();
}

void TriggerEnter01::conversation() {
    if (txt) txt->text = askLine;
    ScenePart::SetActive(ConUI, true);
    Invoke("Sure", 4.0f);
}

void TriggerEnter01::Sure() {
    if (txt) txt->text = sureLine;
    Invoke("Thanks", 4.0f);
}

void TriggerEnter01::Thanks() {
    if (txt) txt->text = thanksLine;
    Invoke("FinishSpeach", 1.0f);
}

void TriggerEnter01::FinishSpeach() {
    ScenePart::SetActive(DoorC, true);
    ScenePart::SetActive(ConUI, false);
}

void TriggerEnter01::Describe(engine::TypeBuilder<TriggerEnter01>& t) {
    t.Field("txt", &TriggerEnter01::txt);
    t.Field("intrectUI", &TriggerEnter01::intrectUI);
    t.Field("DoorC", &TriggerEnter01::DoorC);
    t.Field("ConUI", &TriggerEnter01::ConUI);
    t.Field("askLine", &TriggerEnter01::askLine);
    t.Field("sureLine", &TriggerEnter01::sureLine);
    t.Field("thanksLine", &TriggerEnter01::thanksLine);
    // Invoke names these three by string, so renaming one means changing the string here and at
    // its Invoke call.
    t.Method("Sure", &TriggerEnter01::Sure);
    t.Method("Thanks", &TriggerEnter01::Thanks);
    t.Method("FinishSpeach", &TriggerEnter01::FinishSpeach);
}

ENGINE_REGISTER_TYPE(TriggerEnter01, engine::Behaviour);

}  // namespace game
