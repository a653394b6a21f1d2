/*
 * Runs the put-down half of the three-box task. On a pick-up BoxTaskManager writes BoxTaskN, sets
 * DidHePickUp and clears IsDone; that lets this volume arm, and E then copies the box number into
 * TaskDoneN, which frees the pick-up side for the next box. PutBoxInPlace and PutAllBoxesInPlace
 * write a restored state directly and have to come after Start, which zeroes the counters and
 * hides the boxes.
 */
#include "Scripts/Gameplay/Tasks/putBoxDownManager.h"

#include <algorithm>
#include <string>

#include "Core/Log.h"
#include "Core/Types.h"
#include "Physics/Collider.h"
#include "Scripts/Core/ScenePart.h"
#include "Scripts/Player/UICanvasControllerInput.h"

namespace game {
void putBoxDownManager::Start() {
    IsAllDone = false;
    TaskDoneN = 0;
    IsDone = false;
    DidHePickUp = false;
    ScenePart::SetActive(ThirdBox, false);
    ScenePart::SetActive(SecondBox, false);
    ScenePart::SetActive(FirstBox, false);
    if (!boxTaskManager)
        engine::Debug::LogWarning("Box put-down '" + gameObject().name + "': boxTaskManager is not set");
}

void putBoxDownManager::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player") || IsInside || IsDone || !DidHePickUp) return;
    if (E_UiLocked) E_UiLocked->SetBool("FadeIn", true);
    IsInside = true;
}

void putBoxDownManager::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    IsInside = false;
    if (E_UiLocked) E_UiLocked->SetBool("FadeIn", false);
}

void putBoxDownManager::Update() {
    const engine::Ref<engine::GameObject>* standing[] = {&ThirdBox, &SecondBox, &FirstBox};
    for (int box = 1; box <= 3; ++box) {
        if (BoxTaskManager::BoxTaskN != box) continue;
        if (UICanvasControllerInput::KeyE() && IsInside && !IsDone) {
            if (E_UiLocked) E_UiLocked->SetBool("FadeIn", false);
            // The event below is raised with TaskDoneN and IsDone already set, but before the
            // standing box appears and, for box 3, before IsAllDone is set.
            TaskDoneN = box;
            if (DropSound) DropSound->Play();
            IsDone = true;
            (box < 3 ? onBoxDone : onAllDone).Invoke();
        }
        // Repeats each frame until the next pick-up. Picking up box 2 gives BoxTaskN 2 against
        // TaskDoneN 1, so this test skips the clearing and DidHePickUp stays set for the volume.
        if (TaskDoneN != box) continue;
        DidHePickUp = false;
        ScenePart::SetActive(*standing[box - 1], true);
        if (box == 3) IsAllDone = true;
    }
}

// A saved count outside 0..3 comes from a damaged record: it is held to the task's range.
void putBoxDownManager::PutBoxInPlace(int count) {
    // A count of 5 becomes 3, and -2 becomes 0, which returns below with the task unchanged.
    const int held = std::clamp(count, 0, 3);
    if (held != count) {
        engine::Debug::LogWarning("Box put-down '" + gameObject().name + "': a saved count of " +
                                  std::to_string(count) + " boxes is read as " + std::to_string(held));
    }
    if (held == 0) return;
    IsDone = true;
    DidHePickUp = false;
    TaskDoneN = held;
    // Shown here directly because BoxTaskN is 0 after Start, so the loop in Update finds no match.
    // With 2 held, ThirdBox and SecondBox appear and PickBoxUp hides firstBox and secondBox.
    ScenePart::SetActive(ThirdBox, true);
    if (held >= 2) ScenePart::SetActive(SecondBox, true);
    if (held >= 3) ScenePart::SetActive(FirstBox, true);
    if (boxTaskManager) boxTaskManager->PickBoxUp(held);
}

void putBoxDownManager::PutAllBoxesInPlace() {
    IsDone = true;
    // Stops the volume of BoxTaskManager from arming; TaskDoneN and the boxes on the pick-up side
    // are left as they are.
    IsAllDone = true;
    DidHePickUp = false;
    ScenePart::SetActive(ThirdBox, true);
    ScenePart::SetActive(SecondBox, true);
    ScenePart::SetActive(FirstBox, true);
}

void putBoxDownManager::OnDestroy() {
    onBoxDone.RemoveAllListeners();
    onAllDone.RemoveAllListeners();
}

void putBoxDownManager::Describe(engine::TypeBuilder<putBoxDownManager>& t) {
    t.Field("DropSound", &putBoxDownManager::DropSound);
    t.Field("IsInside", &putBoxDownManager::IsInside);
    t.Field("FirstBox", &putBoxDownManager::FirstBox);
    t.Field("SecondBox", &putBoxDownManager::SecondBox);
    t.Field("ThirdBox", &putBoxDownManager::ThirdBox);
    t.Field("E_UiLocked", &putBoxDownManager::E_UiLocked);
    t.Field("boxTaskManager", &putBoxDownManager::boxTaskManager);
    t.Field("onBoxDone", &putBoxDownManager::onBoxDone);
    t.Field("onAllDone", &putBoxDownManager::onAllDone);
    t.Method("PutBoxInPlace", &putBoxDownManager::PutBoxInPlace);
    t.Method("PutAllBoxesInPlace", &putBoxDownManager::PutAllBoxesInPlace);
}

ENGINE_REGISTER_TYPE(putBoxDownManager, engine::Behaviour);

}  // namespace game
