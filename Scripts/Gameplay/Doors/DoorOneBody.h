#pragma once

#include "Core/GameObject.h"
#include "Scripts/Gameplay/Doors/DoorBody.h"
#include "UI/Text.h"

namespace game {

// The door-1 classes: the door template with a subtitle message that stops the guest until Space
// dismisses it. `SpamStoper2` is 0 with no message, 1 while it is up and 2 once dismissed, until
// the detector flag drops.
class DoorOneBody : public DoorBody {
public:
    engine::Ref<engine::GameObject> Subtitle;
    engine::Ref<engine::GameObject> BrommTextGB;
    engine::Ref<engine::GameObject> PlayerTextGB;
    engine::Ref<engine::Text> PlayerText;

    bool youCanSkip = false;
    int SpamStoper2 = 0;

    void YouCanSkip() { youCanSkip = true; }
    void YouCanNotSkip() { youCanSkip = false; }

    template <class T>
    static void DescribeDoorOne(engine::TypeBuilder<T>& t);

protected:
    // Before the template's frame: Space dismisses a message that is up.
    void DismissalStep(engine::Behaviour& self);
    void OnCloseFlagFalse() override;
    // Reports the subtitle objects that a message needs and the scene data left out.
    void CheckMessageParts(const engine::Behaviour& self) const;
    // Right after the dismissal releases the walker.
    virtual void OnDismissed() {}
};

template <class T>
void DoorOneBody::DescribeDoorOne(engine::TypeBuilder<T>& t) {
    t.Field("Subtitle", static_cast<engine::Ref<engine::GameObject> T::*>(&T::Subtitle));
    t.Field("BrommTextGB", static_cast<engine::Ref<engine::GameObject> T::*>(&T::BrommTextGB));
    t.Field("PlayerTextGB", static_cast<engine::Ref<engine::GameObject> T::*>(&T::PlayerTextGB));
    t.Field("PlayerText", static_cast<engine::Ref<engine::Text> T::*>(&T::PlayerText));
    DescribeBody(t);
    t.Field("youCanSkip", static_cast<bool T::*>(&T::youCanSkip));
    t.Field("SpamStoper2", static_cast<int T::*>(&T::SpamStoper2));
    t.Method("YouCanSkip", static_cast<void (T::*)()>(&T::YouCanSkip));
    t.Method("YouCanNotSkip", static_cast<void (T::*)()>(&T::YouCanNotSkip));
}

}  // namespace game
