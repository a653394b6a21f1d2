#pragma once

#include <string>

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "UI/Text.h"

namespace game {

// The check-in exchange at the reception: E inside the volume plays three timed lines in one
// text field of a panel, then switches `DoorC` on. It runs once per scene, and not at all when
// the conversation `DoorC` holds has a saved record: the guest checked in before.
class TriggerEnter01 : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txt;
    engine::Ref<engine::GameObject> intrectUI;
    engine::Ref<engine::GameObject> DoorC;
    engine::Ref<engine::GameObject> ConUI;
    // The three lines of the exchange, in speaking order (scene data).
    std::string askLine;
    std::string sureLine;
    std::string thanksLine;

    void Start() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Update() override;

    static void Describe(engine::TypeBuilder<TriggerEnter01>& t);

private:
    bool CheckedInBefore() const;
    void conversation();
    void Sure();
    void Thanks();
    void FinishSpeach();

    bool visibleUI = false;
    // The guest is in the volume, from its first stay to its exit.
    bool isInside = false;
};

}  // namespace game
