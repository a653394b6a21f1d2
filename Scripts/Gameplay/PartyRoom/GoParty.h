#pragma once

#include <memory>
#include <vector>

#include "Core/Behaviour.h"
#include "Core/Event.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Rendering/Volume.h"
#include "Rendering/VolumeProfile.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// The party room's entry volume: walking in swaps the hotel for the party room and the render
// volume for the secret's look, until `ExitGame1` closes the room and the previous look comes
// back. Every enabling registers with `ExitGame1::OnExitHiddenSecret` again and nothing is
// unregistered before the component is destroyed, so an entry that sits inside the hidden hotel
// still hears the room close.
class GoParty : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> party;
    engine::Ref<engine::GameObject> mainGame;
    engine::Ref<engine::Volume> m_Volume;
    std::shared_ptr<engine::VolumeProfile> m_HiddenSecretProfile;
    std::shared_ptr<engine::VolumeProfile> normalProfile;
    bool _enter = false;

    void HandleOnExitGame();

    void OnEnable() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<GoParty>& t);

private:
    std::vector<engine::ListenerToken> registrations;
    // This entry put the secret's look on the volume and has not put the previous one back yet.
    bool switched = false;
};

}  // namespace game
