#pragma once

#include <string>

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Core/Statics.h"
#include "UI/Text.h"

namespace game {

// The guest's outcry at the dead body: entering shows the shocked line and freezes the walker;
// Space dismisses it and arms the toilet door's scare for the rest of the run.
class WTF : public engine::Behaviour {
public:
    bool IsInside = false;
    engine::Ref<engine::GameObject> Subtitle;
    engine::Ref<engine::GameObject> BrommTextGB;
    engine::Ref<engine::GameObject> PlayerTextGB;
    static inline engine::Static<bool> BrommShouldBebehindTheDoorNow{false};
    engine::Ref<engine::Text> PlayerText;
    // The shocked line (scene data).
    std::string shockedLine;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<WTF>& t);
};

}  // namespace game
