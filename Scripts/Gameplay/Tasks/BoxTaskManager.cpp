/*
 * Runs the pick-up half of a three-box task that shares static counters with putBoxDownManager.
 * The trigger volume arms the spot, E writes the box number to BoxTaskN, and the other class
 * answers through TaskDoneN. Update handles E first and then derives the models, IsDone and the
 * outlines from those two numbers, so a pick-up shows in the frame of its key press. PickBoxUp
 * serves a restore and is called by putBoxDownManager::PutBoxInPlace.
 */
#include "Scripts/Gameplay/Tasks/BoxTaskManager.h"

#include "Core/Log.h"
#include "Core/Types.h"
#include "Physics/Collider.h"
#include "Scripts/Core/ScenePart.h"
#include "Scripts/Gameplay/OutlinedObjects.h"
#include "Scripts/Gameplay/Tasks/putBoxDownManager.h"
#include "Scripts/Player/UICanvasControllerInput.h"

namespace game {
namespace {

constexpr float kHandOver = 1.0f / 60.0f;

void Light(const engine::Ref<OutlinedObjects>& group, bool lit) {
    if (group) group->SetOutlineActive(lit);
}

}  // namespace

void BoxTaskManager::Start() {
    BrommLetYou = false;
    BoxTaskN = 0;
    ScenePart::SetActive(InPlayerCamBox, false);
    if (!outlinedDownstairsBoxesManager || !outlinedUpstairsBoxesManager) {
        engine::Debug::LogWarning("Box pick-up '" + gameObject().name + "': an outline group is not set");
    }
}

void BoxTaskManager::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player") || IsInside || IsDone || !BrommLetYou || putBoxDownManager::IsAllDone) return;
    if (E_UiLocked) E_UiLocked->SetBool("FadeIn", true);
    IsInside = true;
}

void BoxTaskManager::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    IsInside = false;
    if (E_UiLocked) E_UiLocked->SetBool("FadeIn", false);
}

// One E lifts the box after the ones already down: each block reads the count that the one
// before it may just have raised.
void BoxTaskManager::Update() {
    for (int box = 1; box <= 3; ++box) {
        if (!UICanvasControllerInput::KeyE() || !IsInside || IsDone) break;
        // Box 1 skips this test, so a lower number may be written first and then overwritten. With
        // TaskDoneN at 1, E writes 1, then 2, and box 3 is skipped because 1 is not 2; BoxTaskN
        // ends as 2.
        if (box > 1 && putBoxDownManager::TaskDoneN != box - 1) continue;
        if (PickUpSound) PickUpSound->Play();
        if (E_UiLocked) E_UiLocked->SetBool("FadeIn", false);
        BoxTaskN = box;
        if (box > 1) engine::Debug::Log("Sound??");
        putBoxDownManager::DidHePickUp = true;
        putBoxDownManager::IsDone = false;
    }
    const engine::Ref<engine::GameObject>* waiting[] = {&firstBox, &secondBox, &thirdBox};
    // The order settles IsDone and the carried box. With BoxTaskN 2 and TaskDoneN 1, pass 1 clears
    // them and pass 2 sets them again; once TaskDoneN is 2 as well, the put-down block of pass 2
    // runs last and clears them.
    for (int box = 1; box <= 3; ++box) {
        const auto i = size_t(box - 1);
        if (BoxTaskN == box) {
            IsDone = true;
            ScenePart::SetActive(*waiting[i], false);
            ScenePart::SetActive(InPlayerCamBox, true);
            // The state above is set again each frame, but the outline swap and its coroutine must
            // start once per box.
            if (!toggles[i]) {
                toggles[i] = true;
                Light(outlinedUpstairsBoxesManager, true);
                StartCoroutine(Delay(kHandOver, [this] { Light(outlinedDownstairsBoxesManager, false); }));
            }
        }
        if (putBoxDownManager::TaskDoneN == box) {
            IsDone = false;
            ScenePart::SetActive(InPlayerCamBox, false);
            if (!togglesPutDown[i]) {
                togglesPutDown[i] = true;
                Light(outlinedDownstairsBoxesManager, box < 3);
                StartCoroutine(Delay(kHandOver, [this] { Light(outlinedUpstairsBoxesManager, false); }));
            }
        }
    }
}

void BoxTaskManager::PickBoxUp(int count) {
    if (count <= 0) return;
    // Holds until Update finds TaskDoneN at a box number and clears it, which opens the spot for
    // the next box.
    IsDone = true;
    ScenePart::SetActive(firstBox, false);
    if (count >= 2) ScenePart::SetActive(secondBox, false);
    if (count >= 3) ScenePart::SetActive(thirdBox, false);
    Light(outlinedDownstairsBoxesManager, true);
    StartCoroutine(Delay(kHandOver, [this] { Light(outlinedUpstairsBoxesManager, false); }));
    // Marks the last put-down as handled, so Update does not swap the outlines for it again. A
    // count of 2 marks index 1; the bound keeps the index inside the three entries.
    if (count <= 3) togglesPutDown[size_t(count - 1)] = true;
}

engine::Routine BoxTaskManager::Delay(float d, std::function<void()> a) {
    co_await engine::Seconds(d);
    if (a) a();
}

void BoxTaskManager::Describe(engine::TypeBuilder<BoxTaskManager>& t) {
    t.Field("outlinedDownstairsBoxesManager", &BoxTaskManager::outlinedDownstairsBoxesManager);
    t.Field("outlinedUpstairsBoxesManager", &BoxTaskManager::outlinedUpstairsBoxesManager);
    t.Field("PickUpSound", &BoxTaskManager::PickUpSound);
    t.Field("E_UiLocked", &BoxTaskManager::E_UiLocked);
    t.Field("firstBox", &BoxTaskManager::firstBox);
    t.Field("secondBox", &BoxTaskManager::secondBox);
    t.Field("thirdBox", &BoxTaskManager::thirdBox);
    t.Field("InPlayerCamBox", &BoxTaskManager::InPlayerCamBox);
    t.Field("IsInside", &BoxTaskManager::IsInside);
    t.Field("IsDone", &BoxTaskManager::IsDone);
    t.Method("PickBoxUp", &BoxTaskManager::PickBoxUp);
}

ENGINE_REGISTER_TYPE(BoxTaskManager, engine::Behaviour);

}  // namespace game
