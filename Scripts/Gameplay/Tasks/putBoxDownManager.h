#pragma once

#include "Audio/AudioSource.h"
#include "Core/Behaviour.h"
#include "Core/Event.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Core/Statics.h"
#include "Scripts/Gameplay/Tasks/BoxTaskManager.h"

namespace game {

// The put-down place upstairs. The first box put down shows `ThirdBox`, the second `SecondBox`,
// the third `FirstBox`; each put-down is announced, the last one as the end of the task.
class putBoxDownManager : public engine::Behaviour {
public:
    static inline engine::Static<bool> DidHePickUp{false};
    static inline engine::Static<int> TaskDoneN{0};
    static inline engine::Static<bool> IsDone{false};
    static inline engine::Static<bool> IsAllDone{false};

    engine::Ref<engine::AudioSource> DropSound;
    bool IsInside = false;
    engine::Ref<engine::GameObject> FirstBox;
    engine::Ref<engine::GameObject> SecondBox;
    engine::Ref<engine::GameObject> ThirdBox;
    engine::Ref<engine::Animator> E_UiLocked;
    engine::Event<> onBoxDone;
    engine::Event<> onAllDone;

    // Restores `count` boxes put down, the pick-up side included.
    void PutBoxInPlace(int count);
    // Restores the finished task upstairs.
    void PutAllBoxesInPlace();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<putBoxDownManager>& t);

private:
    engine::Ref<BoxTaskManager> boxTaskManager;
};

}  // namespace game
