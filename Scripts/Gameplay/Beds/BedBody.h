#pragma once

#include <functional>
#include <string>

#include "Animation/Animator.h"
#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Core/Transform.h"
#include "Core/Types.h"
#include "UI/Text.h"

namespace game {

class LoadingScene;

// What the four beds do alike: arming on entry, the prompt while the guest faces the bed, the E
// that is taken once a visit, the sleep that starts once, a refusal line that stands until Space,
// and the skip overlay at the end of the sleep animation. Each bed class says which flag allows
// it, which walker it stops and where it leads; the walker's `StopW` is handed in.
class BedBody {
public:
    bool IsInside = false;
    bool IsDone = false;
    engine::Ref<engine::Animator> E_UiLocked;
    engine::Ref<engine::Animator> SleepS;
    engine::Ref<engine::GameObject> Subtitle;
    engine::Ref<engine::Text> PlayerText;
    engine::Ref<engine::GameObject> PlayerTextGB;
    bool IntractedB = false;
    bool SleepingRN = false;
    bool canSkip = false;
    engine::Ref<engine::GameObject> SpaceTextSkipSleep;
    engine::Ref<engine::GameObject> pauseButton;

    virtual ~BedBody() = default;

    template <class T>
    static void DescribeBody(engine::TypeBuilder<T>& t);

protected:
    // The start step: nothing to skip yet, the overlay hidden; reports the missing parts.
    void Begin(const engine::Behaviour& self, const engine::Ref<engine::GameObject>& overlay);
    void Enter(engine::Collider& other);
    void Leave(engine::Collider& other);
    // An E while facing the bed, once a visit: true when it is taken.
    bool TakeE();
    // The sleep starts: the animation, the walker stopped.
    void Accept(bool& stopW);
    // The line in the player's subtitle with the walker stopped, until a Space pulse dismisses it.
    void Refuse(const std::string& line, bool& stopW, bool logged);
    // The hint, the permission to skip and the overlay.
    void ShowSkip(const engine::Ref<engine::GameObject>& overlay);
    // The facing test of the armed bed and the prompt it drives.
    void Face(const engine::Behaviour& self);
    // The pause button shows exactly while the skip overlay does not.
    void FollowOverlay(const engine::Ref<engine::GameObject>& overlay);
    void SetPrompt(bool shown);
    // The next scene through the loader; without one the scene is loaded directly, with a warning.
    static void AskLoader(const engine::Behaviour& self, const char* scene,
                          const std::function<void(LoadingScene&)>& load);

    bool SpamS = false;
    bool SpamS2 = false;
    bool _IsInside = false;
    engine::Ref<engine::Transform> _player;
};

template <class T>
void BedBody::DescribeBody(engine::TypeBuilder<T>& t) {
    t.Field("IsInside", static_cast<bool T::*>(&T::IsInside));
    t.Field("IsDone", static_cast<bool T::*>(&T::IsDone));
    t.Field("E_UiLocked", static_cast<engine::Ref<engine::Animator> T::*>(&T::E_UiLocked));
    t.Field("SleepS", static_cast<engine::Ref<engine::Animator> T::*>(&T::SleepS));
    t.Field("Subtitle", static_cast<engine::Ref<engine::GameObject> T::*>(&T::Subtitle));
    t.Field("PlayerText", static_cast<engine::Ref<engine::Text> T::*>(&T::PlayerText));
    t.Field("PlayerTextGB", static_cast<engine::Ref<engine::GameObject> T::*>(&T::PlayerTextGB));
    t.Field("IntractedB", static_cast<bool T::*>(&T::IntractedB));
    t.Field("SleepingRN", static_cast<bool T::*>(&T::SleepingRN));
    t.Field("canSkip", static_cast<bool T::*>(&T::canSkip));
    t.Field("SpaceTextSkipSleep", static_cast<engine::Ref<engine::GameObject> T::*>(&T::SpaceTextSkipSleep));
    t.Field("pauseButton", static_cast<engine::Ref<engine::GameObject> T::*>(&T::pauseButton));
}

}  // namespace game
