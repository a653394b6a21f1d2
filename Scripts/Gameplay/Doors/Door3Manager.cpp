/*
 * Drives a door that shows a body bag when it opens from the side that does not count as entering.
 * OnOpened ignores an entering opening and otherwise plays a sound or calls ShowBag, which
 * switches the bag on, starts its animation, schedules its removal, plays its clip and fires
 * onBodyShown. SetSkipBody has to run before that opening to keep the bag away.
 */
#include "Scripts/Gameplay/Doors/Door3Manager.h"

#include "Core/Object.h"
#include "Scripts/Core/AudioManager.h"
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider3.h"

namespace game {

DoorBody::Flags Door3Manager::FlagSet() {
    return {DoorIsLocked, IsItEntringOrExiting, CheckIfCloseDoorCollider3::IsCloseToDoor};
}

void Door3Manager::Start() {
    StartDoor(*this, FlagSet(), false,
              engine::GameObject::FindObjectOfType<CheckIfCloseDoorCollider3>(true) != nullptr);
}

void Door3Manager::Update() { StepDoor(FlagSet()); }

void Door3Manager::OnOpened(bool entering) {
    if (entering) return;
    // One live bag reference is enough to show it; with neither, or after SetSkipBody, the opening
    // plays LockedDoorSound instead.
    if (skipBody || (!BodyBagAnimator && !BodyBagObject)) {
        StartSound(LockedDoorSound);
        return;
    }
    ShowBag();
}

void Door3Manager::ShowBag() {
    if (BodyBagObject) BodyBagObject->SetActive(true);
    if (BodyBagAnimator) BodyBagAnimator->SetBool("Startt", true);
    Invoke("Destroyit", 2.0f);
    if (m_BodyAudioClip && AudioManager::Instance) {
        AudioManager::Instance->PlayOneShot(AudioManager::AudioSourceType::SFX, m_BodyAudioClip);
    }
    onBodyShown.Invoke();
}

void Door3Manager::SetSkipBody() {
    // Hiding the object is not enough, since ShowBag would switch it on again; the flag keeps
    // OnOpened from getting there.
    skipBody = true;
    if (BodyBagObject) BodyBagObject->SetActive(false);
}

void Door3Manager::Destroyit() {
    // The bag may already be gone when the 2 s timer fires.
    if (BodyBagObject) engine::Object::Destroy(BodyBagObject.get());
}

void Door3Manager::Describe(engine::TypeBuilder<Door3Manager>& t) {
    DescribeBody(t);
    t.Field("BodyBagAnimator", &Door3Manager::BodyBagAnimator);
    t.Field("BodyBagObject", &Door3Manager::BodyBagObject);
    t.Field("m_BodyAudioClip", &Door3Manager::m_BodyAudioClip);
    t.Field("onBodyShown", &Door3Manager::onBodyShown);
    t.Method("SetSkipBody", &Door3Manager::SetSkipBody);
    t.Method("Destroyit", &Door3Manager::Destroyit);
}

ENGINE_REGISTER_TYPE(Door3Manager, engine::Behaviour);

}  // namespace game
