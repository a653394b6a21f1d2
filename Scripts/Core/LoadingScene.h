/*
 * Gives each scene a name constant and most of them a load method of their own, all of which end
 * in LoadLevel. Other services rely on its name tests: the ad timer asks IsAdBreakScene at each
 * scene load, and the menu overlay asks IsMainMenuScene when the active scene changes. The tests
 * compare whole strings with case, so a renamed scene needs its constant changed too.
 */
#pragma once

#include <string>
#include <vector>

#include "Animation/Animator.h"
#include "Core/Behaviour.h"
#include "Core/Ref.h"
#include "Core/Routine.h"
#include "Core/Statics.h"

namespace game {

// The one scene loader. A load either plays the transition overlay around an asynchronous load
// or loads at once; a request made while a load runs is dropped. The first loader lives for the
// run; a later copy destroys itself.
class LoadingScene : public engine::Behaviour {
public:
    // Empty until the first loader's Awake has run.
    static inline engine::Static<engine::Ref<LoadingScene>> Instance;

    // Optional: a load with a transition falls back to the instant one when this is empty.
    engine::Ref<engine::Animator> transitionPanel;
    // Waited once before the load and once after it, so 1.0 adds 2 s to a load with a transition.
    float transitionDuration = 1.0f;
    std::vector<std::string> mainAppScenes{MAIN_MENU, SWITCH_SCENE, START_SCENE};
    // The fifth night, both nightmares and the jump-scare scenes are absent, so the ad timer is
    // disarmed there.
    std::vector<std::string> adBreakScenes{FIRST_NIGHT, SECOND_NIGHT, THIRD_NIGHT, THIRD_MID_NIGHT, FOURTH_NIGHT};
    // Written by the two load coroutines and read by LoadLevel and Reload; setting it elsewhere
    // would block loads or let two overlap.
    bool isLoading = false;

    void LoadLevel(const std::string& sceneName, bool transition);
    bool IsMainMenuScene(const std::string& v) const { return v == MAIN_MENU; }
    bool IsStartScene(const std::string& n) const { return n == START_SCENE; }
    bool IsAdBreakScene(const std::string& name) const;

    void LoadMainMenu() { LoadLevel(MAIN_MENU, true); }
    void LoadStartScene(bool transition) { LoadLevel(START_SCENE, transition); }
    void LoadFirstNight(bool transition) { LoadLevel(FIRST_NIGHT, transition); }
    void LoadSecondNight() { LoadLevel(SECOND_NIGHT, true); }
    // 0 picks the first nightmare, any other number the second.
    void LoadNightmare(int n) { LoadLevel(n == 0 ? NIGHTMARE_1 : NIGHTMARE_2, true); }
    void LoadThirdNight() { LoadLevel(THIRD_NIGHT, true); }
    void LoadThirdMidNight() { LoadLevel(THIRD_MID_NIGHT, true); }
    void LoadFourthNight() { LoadLevel(FOURTH_NIGHT, true); }
    void LoadFifthNight() { LoadLevel(FIFTH_NIGHT, true); }
    void LoadEndingScene() { LoadLevel(ENDING_CINEMATIC, true); }
    // 0 picks "JumpScare", any other number "JumpScare 1"; no transition, so the overlay does not
    // delay the scare.
    void LoadJumpscare(int n) { LoadLevel(n == 0 ? JUMPSCARE : JUMPSCARE_1, false); }
    // The scene after the active one in the build list, or "MainMenu" after the last.
    void LoadNextScene();
    void Reload(bool transition);

    void Awake() override;

    static void Describe(engine::TypeBuilder<LoadingScene>& t);

    // The lists above may use these constants before their declaration because default member
    // initialisers see the complete class.
    static constexpr const char* SWITCH_SCENE = "0_SwitchScene";
    static constexpr const char* MAIN_MENU = "MainMenu";
    static constexpr const char* START_SCENE = "StartScene";
    static constexpr const char* FIRST_NIGHT = "FirstNight";
    static constexpr const char* SECOND_NIGHT = "SecondNight";
    static constexpr const char* NIGHTMARE_1 = "NightMare1";
    static constexpr const char* THIRD_NIGHT = "ThirdNight";
    static constexpr const char* NIGHTMARE_2 = "NightMare2";
    static constexpr const char* THIRD_MID_NIGHT = "ThirdMIDNight";
    static constexpr const char* FOURTH_NIGHT = "FourthNight";
    static constexpr const char* FIFTH_NIGHT = "FifthNight";
    static constexpr const char* JUMPSCARE = "JumpScare";
    static constexpr const char* JUMPSCARE_1 = "JumpScare 1";
    static constexpr const char* ENDING_CINEMATIC = "EndingCinematic";

private:
    engine::Routine LoadAsynchronously(std::string sceneName);
    engine::Routine LoadAsynchronouslyInstant(std::string sceneName);

    // Animator state names handed to Play; the panel's animator must define both.
    static constexpr const char* IN = "Transition_Enter";
    static constexpr const char* OUT = "Transition_Exit";
};

}  // namespace game
