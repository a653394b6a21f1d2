#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/GameObject.h"
#include "Core/MainThread.h"
#include "Core/Routine.h"
#include "Core/System.h"
#include "Core/Types.h"
#include "EngineTest.h"
#include "Recorder.h"
#include "Scenes/SceneManager.h"
#include "Time/Time.h"

namespace engine::testing {
namespace {

void Note(std::string phase) { Recorder::Journal().push_back(std::move(phase)); }

// The systems' hooks; the clock's frame is read where the frame's first hook runs.
class PhaseSystem : public System {
public:
    void OnInput() override { Note("input in frame " + std::to_string(Time::frameCount())); }
    void OnFixedStep(float) override { Note("fixed step"); }
    void OnAfterRoutines() override { Note("after routines"); }
    void OnRender() override { Note("render"); }
};
ENGINE_REGISTER_SYSTEM(PhaseSystem, SystemOrder::Physics);

// The behaviour's callbacks; the frame it is armed for, it also waits for that frame's end and
// destroys `doomed`.
class Phases : public Behaviour {
public:
    bool armed = false;
    GameObject* doomed = nullptr;

    void Update() override {
        Note("Probe.Update");
        if (!armed) return;
        StartCoroutine(AtTheEnd());
        Destroy(doomed);
    }
    void LateUpdate() override { Note("Probe.LateUpdate"); }
    void OnGUI() override { Note("Probe.OnGUI"); }
    void Delayed() { Note("delayed call"); }
    Routine AFrameLater() {
        co_await NextFrame();
        Note("routine after a frame");
    }
    Routine AtTheEnd() {
        co_await EndOfFrame();
        Note("routine at the frame's end");
    }

    static void Describe(TypeBuilder<Phases>& t) { t.Method("Delayed", &Phases::Delayed); }
};
ENGINE_REGISTER_TYPE(Phases, Behaviour);

class Starter : public Behaviour {
public:
    void Start() override { Note("Late.Start"); }
};

class Doomed : public Behaviour {
public:
    void OnDestroy() override { Note("Doomed.OnDestroy"); }
};

GameObject* Persistent(const char* name) {
    GameObject* object = GameObject::Create(name);
    SceneManager::DontDestroyOnLoad(object);
    return object;
}

class StepTest : public EngineTest {};

// One frame with something waiting in every phase: what the game sees happens in this order.
TEST_F(StepTest, AFrameRunsItsPhasesInOrder) {
    SceneManager::LoadScene("First");
    auto* phases = Persistent("Probe")->AddComponent<Phases>();
    phases->doomed = Persistent("Doomed");
    phases->doomed->AddComponent<Doomed>();
    SceneManager::sceneLoaded.AddListener([](Scene scene, LoadSceneMode) { Note("loaded " + scene.name()); });
    Step();

    Persistent("Late")->AddComponent<Starter>();
    phases->StartCoroutine(phases->AFrameLater());
    phases->Invoke("Delayed", 0.0f);
    MainThread::Post([] { Note("posted work"); });
    SceneManager::LoadSceneAsync("Second");
    phases->armed = true;
    Recorder::Journal().clear();
    Step();

    // The second frame of 1/60 s holds one fixed step of 0.02 s. The load ends the first scene's
    // "One" and "Two" (recorders, updated in this frame, not updated late) and builds the second's
    // "Three", whose start waits for the next frame.
    EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{
                                       "input in frame 2",
                                       "fixed step",
                                       "Late.Start",
                                       "One.Update",
                                       "Two.Update",
                                       "Probe.Update",
                                       "routine after a frame",
                                       "delayed call",
                                       "posted work",
                                       "after routines",
                                       "One.OnDisable",
                                       "One.OnDestroy",
                                       "Two.OnDisable",
                                       "Two.OnDestroy",
                                       "Three.Awake",
                                       "Three.OnEnable",
                                       "loaded Second",
                                       "Probe.LateUpdate",
                                       "render",
                                       "Probe.OnGUI",
                                       "routine at the frame's end",
                                       "Doomed.OnDestroy",
                                   }));
}

}  // namespace
}  // namespace engine::testing
