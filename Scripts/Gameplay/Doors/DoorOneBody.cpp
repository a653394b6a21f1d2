/*
 * Whatever raises the message sets SpamStoper2 to 1; DismissalStep takes it to 2 on Space, and
 * OnCloseFlagFalse brings it back to 0 for the next one.
 */
#include "Scripts/Gameplay/Doors/DoorOneBody.h"

#include <string>

#include "Core/Log.h"
#include "Scripts/Core/ScenePart.h"
#include "Scripts/Player/CharacterControler.h"
#include "Scripts/Player/UICanvasControllerInput.h"

namespace game {

void DoorOneBody::DismissalStep(engine::Behaviour& self) {
    if (!UICanvasControllerInput::KeySpace() || !youCanSkip || SpamStoper2 != 1) return;
    engine::Debug::Log("Skipit");
    youCanSkip = false;
    CharacterControler::StopW = false;
    OnDismissed();
    ScenePart::SetActive(Subtitle, false);
    ScenePart::SetActive(BrommTextGB, false);
    ScenePart::SetActive(PlayerTextGB, false);
    self.Invoke("YouCanSkip", 0.4f);
    // youCanSkip comes back 0.4 s later, so from then on only the 2 keeps another Space from
    // dismissing again.
    SpamStoper2 = 2;
}

void DoorOneBody::CheckMessageParts(const engine::Behaviour& self) const {
    const auto require = [&](bool present, const char* part) {
        if (!present) engine::Debug::LogWarning("Door '" + self.gameObject().name + "': " + part + " is not set");
    };
    require(bool(Subtitle), "Subtitle");
    require(bool(BrommTextGB), "BrommTextGB");
    require(bool(PlayerTextGB), "PlayerTextGB");
    require(bool(PlayerText), "PlayerText");
}

void DoorOneBody::OnCloseFlagFalse() {
    // A message still up stays at 1, so a guest who turns away can still dismiss it.
    if (SpamStoper2 == 2) SpamStoper2 = 0;
}

}  // namespace game
