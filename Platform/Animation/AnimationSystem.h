#pragma once

#include <string_view>
#include <vector>

#include "Core/Ref.h"
#include "Core/System.h"

namespace engine {

class Animator;
class PlayableDirector;

// Advances every animator, then every timeline player, once a frame after routines on the
// scaled clock, in the order they woke. Only those enabled on an active object run; one that
// wakes during the pass runs from the next pass on.
class AnimationSystem : public System {
public:
    static AnimationSystem* Current();

    void Add(Animator& animator);
    void Add(PlayableDirector& director);
    void OnAfterRoutines() override;

private:
    template <class T>
    static void Run(std::vector<Ref<T>>& list, std::string_view callback);

    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<PlayableDirector>> directors_;
};

}  // namespace engine
