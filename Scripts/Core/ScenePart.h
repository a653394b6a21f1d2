#pragma once

#include <string_view>

#include "Animation/Animator.h"
#include "Audio/AudioSource.h"
#include "Core/Component.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"

namespace game {

// Steps on the parts that a component's scene data hands it. A part that is missing is reported
// once, when the component starts, and skipped afterwards, so a broken scene stays playable.
class ScenePart {
public:
    // Logs "<Type> on '<object>': <field> is not set" when `present` is false; returns `present`.
    static bool Check(const engine::Component& owner, std::string_view type, std::string_view field, bool present);

    static void SetBool(const engine::Ref<engine::Animator>& animator, const char* parameter, bool value) {
        if (animator) animator->SetBool(parameter, value);
    }
    static void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
        if (object) object->SetActive(active);
    }
    static void Play(const engine::Ref<engine::AudioSource>& source) {
        if (source) source->Play();
    }
};

}  // namespace game
