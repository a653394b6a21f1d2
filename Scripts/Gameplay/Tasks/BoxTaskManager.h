#pragma once

#include <array>
#include <functional>

#include "Animation/Animator.h"
#include "Audio/AudioSource.h"
#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Core/Routine.h"
#include "Core/Statics.h"

namespace game {

class OutlinedObjects;

// The pick-up place of the second night's boxes. What it shows (the waiting boxes, the box carried
// in front of the camera, the outline at either place) follows every frame from the number of the
// box picked up last and the number put down upstairs.
class BoxTaskManager : public engine::Behaviour {
public:
    static inline engine::Static<bool> BrommLetYou{false};
    static inline engine::Static<int> BoxTaskN{0};

    engine::Ref<engine::AudioSource> PickUpSound;
    engine::Ref<engine::Animator> E_UiLocked;
    engine::Ref<engine::GameObject> firstBox;
    engine::Ref<engine::GameObject> secondBox;
    engine::Ref<engine::GameObject> thirdBox;
    engine::Ref<engine::GameObject> InPlayerCamBox;
    bool IsInside = false;
    bool IsDone = false;

    // Restores the pick-up side for `count` boxes already put down.
    void PickBoxUp(int count);
    // Waits `d` seconds of scaled time, then calls `a` when one is given.
    engine::Routine Delay(float d, std::function<void()> a);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<BoxTaskManager>& t);

private:
    engine::Ref<OutlinedObjects> outlinedDownstairsBoxesManager;
    engine::Ref<OutlinedObjects> outlinedUpstairsBoxesManager;
    std::array<bool, 3> toggles{};
    std::array<bool, 3> togglesPutDown{};
};

}  // namespace game
