#include "Animation/AnimationSystem.h"

#include "Animation/Animator.h"
#include "Animation/PlayableDirector.h"
#include "Core/GameObject.h"
#include "Core/Guard.h"
#include "Time/Time.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(AnimationSystem, SystemOrder::Animation);

AnimationSystem* AnimationSystem::Current() { return Systems::Get<AnimationSystem>(); }

void AnimationSystem::Add(Animator& animator) { animators_.emplace_back(&animator); }

void AnimationSystem::Add(PlayableDirector& director) { directors_.emplace_back(&director); }

void AnimationSystem::OnAfterRoutines() {
    Run(animators_, "Animator");
    Run(directors_, "PlayableDirector");
}

template <class T>
void AnimationSystem::Run(std::vector<Ref<T>>& list, std::string_view callback) {
    const float deltaTime = Time::deltaTime();
    // What wakes during the pass is appended, so the pass stops where the list ended when it began;
    // the list is read by index because such an append may move it.
    // A handle found dead is dropped after the pass; one that dies after its visit goes next frame.
    const size_t count = list.size();
    bool dead = false;
    for (size_t i = 0; i < count; ++i) {
        T* item = list[i].TryGet();
        if (!item) {
            dead = true;
            continue;
        }
        if (!item->isActiveAndEnabled()) continue;
        Guard::Run(item->gameObject().name, callback, [&] { item->Evaluate(deltaTime); });
    }
    if (dead) std::erase_if(list, [](const Ref<T>& ref) { return !ref; });
}

}  // namespace engine
