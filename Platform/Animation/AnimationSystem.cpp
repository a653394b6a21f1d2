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
void AnimationSystem::Run(std::vector<Ref<T>>& list, const char* callback) {
    const float deltaTime = Time::deltaTime();
    // Kept between frames so a frame allocates nothing; what an evaluation adds waits a frame.
    static std::vector<Ref<T>> snapshot;
    snapshot.assign(list.begin(), list.end());
    for (const Ref<T>& ref : snapshot) {
        T* item = ref.TryGet();
        if (!item || !item->isActiveAndEnabled()) continue;
        Guard::Run(item->gameObject().name, callback, [&] { item->Evaluate(deltaTime); });
    }
    snapshot.clear();
    std::erase_if(list, [](const Ref<T>& ref) { return !ref; });
}

}  // namespace engine
