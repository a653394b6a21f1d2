#pragma once

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "UI/Text.h"

namespace game {

// The fifth night's one-minute countdown. At zero with onions missing the waiting host gives way
// to the one that follows the guest; once it is over and every onion is collected, an
// interstitial is asked for and the ending loads, once.
class Timer : public engine::Behaviour {
public:
    float timeV = 60.0f;
    engine::Ref<engine::Text> TextT;
    engine::Ref<engine::GameObject> Bromm1;
    engine::Ref<engine::GameObject> BrommFollowing;

    void Start() override;
    void Update() override;
    void DisplayTime(float timeToDisplay);

    static void Describe(engine::TypeBuilder<Timer>& t);

private:
    void TimeOut();

    bool once = false;
};

}  // namespace game
