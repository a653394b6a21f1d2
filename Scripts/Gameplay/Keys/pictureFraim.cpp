/*
 * Runs a press-counting puzzle that ends with a key. Entering the volume stores the camera's
 * transform and sets _IsInside, which lets UpdateFacing run. UpdateFacing in turn sets IsInside
 * while the camera looks at the picture, and only then does Update accept E. Accepted presses pass
 * through CountPress, RevealKey and TakeKey, which sets the static HasKey.
 */
#include "Scripts/Gameplay/Keys/pictureFraim.h"

#include <string>

#include "Core/Log.h"
#include "Core/Math.h"
#include "Core/Types.h"
#include "Physics/Collider.h"
#include "Rendering/Camera.h"
#include "Scripts/Gameplay/Doors/Door6Manager.h"
#include "Scripts/Player/UICanvasControllerInput.h"

namespace game {

void pictureFraim::Start() {
    const std::string who = "Picture frame '" + gameObject().name + "'";
    if (!Picture) engine::Debug::LogWarning(who + ": Picture is not set; the frame cannot be faced or turned");
    if (!Key) engine::Debug::LogWarning(who + ": Key is not set; the key is taken without showing");
    if (!KeyPickUp) engine::Debug::LogWarning(who + ": KeyPickUp is not set; the key is taken silently");
    if (!E_UiLocked) engine::Debug::LogWarning(who + ": E_UiLocked is not set; no prompt shows");
    if (SpamNumber < 0 || SpamNumber >= kPressesForKey) {
        engine::Debug::LogWarning(who + ": starts at " + std::to_string(SpamNumber) + " presses of " +
                                  std::to_string(kPressesForKey));
    }
    if (Key) Key->SetActive(false);
    // Nothing in this class clears the lock again; TakeKey only sets HasKey.
    Door6Manager::DoorIsLocked = true;
}

void pictureFraim::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player") || IsDone) return;
    // Without a main camera the entry does not set _IsInside, so facing is not tested until a
    // later entry finds one.
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Debug::LogWarning("Picture frame '" + gameObject().name + "' found no main camera");
        return;
    }
    _player = &camera->transform();
    _IsInside = true;
    if (!isComplitlyDone && m_InteractUI) m_InteractUI->SetActive(true);
}

void pictureFraim::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    // Both flags must fall together: once _IsInside is false UpdateFacing no longer runs, and an
    // IsInside left true would go on accepting presses from outside the volume.
    IsInside = false;
    _IsInside = false;
    SetPrompt(false);
}

// The press acts on the facing state of the frame before: the facing test runs last.
void pictureFraim::Update() {
    // Worked out once, before CountPress can set canPickUpKey, so the press that reaches the limit
    // passes both tests below.
    const bool pressed = UICanvasControllerInput::KeyE() && IsInside && !IsDone && !isComplitlyDone;
    if (pressed && !canPickUpKey) CountPress();
    if (pressed && canPickUpKey) TakeKey();
    if (_IsInside) UpdateFacing();
}

void pictureFraim::CountPress() {
    // Covers a count that already stands at 45 or more, such as one set in advance through the
    // registered field; the key then appears without a turn of the picture.
    if (SpamNumber >= kPressesForKey) {
        RevealKey();
        return;
    }
    SpamNumber += 1;
    // Counted from 0, 45 turns of 2 add up to 90 degrees.
    if (Picture) Picture->transform().Rotate({2.0f, 0.0f, 0.0f});
    if (SpamNumber >= kPressesForKey) RevealKey();
}

void pictureFraim::RevealKey() {
    engine::Debug::Log("Drop A KEY");
    if (Key) Key->SetActive(true);
    canPickUpKey = true;
}

void pictureFraim::TakeKey() {
    HasKey = true;
    if (KeyPickUp) KeyPickUp->Play();
    if (Key) engine::Object::Destroy(Key.get());
    IsDone = true;
    isComplitlyDone = true;
    SetPrompt(false);
}

// The picture counts as faced when it lies within about 32 degrees of the view direction: at 30
// degrees the dot product is 0.866 and passes, at 35 it is 0.819 and fails.
void pictureFraim::UpdateFacing() {
    if (!_player || !Picture) return;
    const engine::Vector3 d = Picture->transform().position() - _player->position();
    const float length = glm::length(d);
    // With the camera almost on the picture there is no usable direction; the zero vector avoids
    // the division and gives a dot product of 0, which means not faced.
    const engine::Vector3 direction = length > 1e-5f ? d / length : engine::Vector3(0.0f);
    if (glm::dot(direction, _player->forward()) > 0.85f) {
        if (IsInside) return;
        SetPrompt(true);
        IsInside = true;
        return;
    }
    IsInside = false;
    SetPrompt(false);
}

void pictureFraim::SetPrompt(bool shown) {
    if (E_UiLocked) E_UiLocked->SetBool("FadeIn", shown);
}

void pictureFraim::Describe(engine::TypeBuilder<pictureFraim>& t) {
    t.Field("KeyPickUp", &pictureFraim::KeyPickUp);
    t.Field("m_InteractUI", &pictureFraim::m_InteractUI);
    t.Field("IsInside", &pictureFraim::IsInside);
    t.Field("IsDone", &pictureFraim::IsDone);
    t.Field("SpamNumber", &pictureFraim::SpamNumber);
    t.Field("Picture", &pictureFraim::Picture);
    t.Field("Key", &pictureFraim::Key);
    t.Field("canPickUpKey", &pictureFraim::canPickUpKey);
    t.Field("isComplitlyDone", &pictureFraim::isComplitlyDone);
    t.Field("E_UiLocked", &pictureFraim::E_UiLocked);
}

ENGINE_REGISTER_TYPE(pictureFraim, engine::Behaviour);

}  // namespace game
