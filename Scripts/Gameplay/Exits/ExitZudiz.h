#pragma once

#include "Animation/Animator.h"
#include "Audio/AudioSource.h"
#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// The hotel's front door. E opens it into the god-ray light, freezes the guest for good and
// quits the game 10 s (scaled) later. Every further E repeats the sequence; the first
// scheduled quit is the one that ends the game.
class ExitZudiz : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> GoDRAYImage;
    engine::Ref<engine::Animator> GoDRAYImageAnim;
    engine::Ref<engine::GameObject> GUDRAY;
    engine::Ref<engine::AudioSource> GodraySound;
    bool IsInside = false;
    engine::Ref<engine::Animator> E_UiLocked;
    engine::Ref<engine::Animator> OpenDoors;

    void ExitGame();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<ExitZudiz>& t);

private:
    static constexpr float kQuitDelay = 10.0f;
};

}  // namespace game
