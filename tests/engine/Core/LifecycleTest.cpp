/*
 * Records the order in which the engine calls a behaviour's callbacks as objects are created,
 * activated, stepped and destroyed. Recorder components append "<object>.<callback>" to one shared
 * journal, Step advances a frame, and the tests compare the whole journal or search it. Because
 * the journal is shared, tests clear it after their setup when only later calls matter. The last
 * tests turn to handles, finders and transforms.
 */
#include <gtest/gtest.h>

#include "Core/GameObject.h"
#include "EngineTest.h"
#include "Recorder.h"
#include "Time/Time.h"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

class LifecycleTest : public EngineTest {
protected:
    static Journal& journal() { return Recorder::Journal(); }
    // AddComponent on an active object runs Awake and OnEnable before it returns, so the journal
    // is already filled when Make comes back. With a null parent the object is a root.
    static Recorder* Make(const std::string& name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->AddComponent<Recorder>();
    }
};

TEST_F(LifecycleTest, CreationRunsAwakeThenEnableAndStartsBeforeTheFirstUpdate) {
    Make("A");
    EXPECT_EQ(journal(), (Journal{"A.Awake", "A.OnEnable"}));
    Step();
    EXPECT_EQ(journal(), (Journal{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

// Made during an Update: its Start waits for the next frame's updates, with no Update or LateUpdate before.
class Spawner : public Behaviour {
public:
    void Update() override {
        // Update comes every frame; the flag keeps it to one "Late" object, so the second frame's
        // journal shows that object alone.
        if (spawned) return;
        spawned = true;
        GameObject::Create("Late")->AddComponent<Recorder>();
    }
    bool spawned = false;
};

TEST_F(LifecycleTest, AComponentMadeDuringAFrameStartsInTheNextOne) {
    GameObject::Create("Spawner")->AddComponent<Spawner>();
    Step();
    // Not even LateUpdate is called in the frame of creation, although it comes after the Update
    // that made the object.
    EXPECT_EQ(journal(), (Journal{"Late.Awake", "Late.OnEnable"}));
    Step();
    EXPECT_EQ(journal(), (Journal{"Late.Awake", "Late.OnEnable", "Late.Start", "Late.Update", "Late.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivationAndDisableReachesChildren) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    // Under an inactive parent the component is added without Awake, which then waits for the
    // first activation.
    Make("C", &parent->transform());
    EXPECT_TRUE(journal().empty());
    parent->SetActive(true);
    EXPECT_EQ(journal(), (Journal{"C.Awake", "C.OnEnable"}));
    journal().clear();
    parent->SetActive(false);
    EXPECT_EQ(journal(), (Journal{"C.OnDisable"}));
    Step();
    // The step adds nothing: an inactive object gets no Update or LateUpdate.
    EXPECT_EQ(journal(), (Journal{"C.OnDisable"}));
}

// Shows another object when it is enabled, so that object's subtree is refreshed while the
// activation of this one's is still going on.
class Shower : public Behaviour {
public:
    void OnEnable() override {
        if (other) other->SetActive(true);
    }
    Ref<GameObject> other;
};

TEST_F(LifecycleTest, AnObjectShownWhileAnotherIsBeingShownWakesWholeAndTheFirstGoesOn) {
    GameObject* first = GameObject::Create("P");
    first->SetActive(false);
    GameObject* a = GameObject::Create("A", &first->transform());
    Make("B", &first->transform());
    GameObject* second = GameObject::Create("Q");
    second->SetActive(false);
    // The whole expected order is A, then everything under Q, then B: 2 + 40 * 2 + 2 = 84 entries.
    // A's Shower activates Q from inside the activation of P, and B must still get its turn
    // afterwards.
    Journal expected{"A.Awake", "A.OnEnable"};
    // Enough objects that the inner activation's lists outgrow what the outer one had.
    for (int i = 0; i < 40; ++i) {
        std::string name = "Q";
        name += std::to_string(i);
        Make(name, &second->transform());
        expected.push_back(name + ".Awake");
        expected.push_back(name + ".OnEnable");
    }
    expected.push_back("B.Awake");
    expected.push_back("B.OnEnable");
    // Recorder goes on before Shower, so A's own Awake and OnEnable are journalled ahead of those
    // that Shower sets off. P is still inactive, so neither wakes yet.
    a->AddComponent<Recorder>();
    a->AddComponent<Shower>()->other = second;

    first->SetActive(true);

    EXPECT_EQ(journal(), expected);
}

TEST_F(LifecycleTest, DisablingABehaviourCallsOnDisableAndSkipsItsUpdates) {
    Recorder* r = Make("A");
    Step();
    journal().clear();
    r->SetEnabled(false);
    Step();
    r->SetEnabled(true);
    // Enabling again brings OnEnable but no second Awake. The journal is read before another step,
    // so no Update appears.
    EXPECT_EQ(journal(), (Journal{"A.OnDisable", "A.OnEnable"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameChildrenFirst) {
    Recorder* parent = Make("P");
    Make("C", &parent->transform());
    Ref<GameObject> handle(&parent->gameObject());
    Step();
    journal().clear();
    Object::Destroy(&parent->gameObject());
    // Destroy only marks the object; the handle stays valid, and the object takes part in the
    // coming frame's updates.
    EXPECT_TRUE(handle);
    Step();
    // Updates go in creation order, parent first. At the end of the frame the subtree is disabled
    // from the child up, and only then destroyed, again from the child up.
    EXPECT_EQ(journal(), (Journal{"P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate", "C.OnDisable", "P.OnDisable",
                                  "C.OnDestroy", "P.OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_THROW(handle->SetActive(true), MissingReference);
}

TEST_F(LifecycleTest, DelayedDestructionWaitsForScaledTime) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> handle(go);
    Object::Destroy(go, 0.5f);
    // After 0.4 s the delay of 0.5 s is still open; the next 0.2 s takes it to 0.6 s.
    StepSeconds(0.4);
    EXPECT_TRUE(handle);
    StepSeconds(0.2);
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, ACallbackThatThrowsIsLoggedAndTheOthersStillRun) {
    Recorder* bad = Make("Bad");
    bad->throwIn = "Update";
    Make("Good");
    Step();
    EXPECT_NE(std::find(journal().begin(), journal().end(), "Good.Update"), journal().end());
    // The exception costs only the callback that threw: Bad still gets its LateUpdate in the same
    // frame.
    EXPECT_NE(std::find(journal().begin(), journal().end(), "Bad.LateUpdate"), journal().end());
    EXPECT_TRUE(Logged("std::runtime_error in Update of 'Bad': thrown by the recorder"));
}

// Each overrides some of the per-frame callbacks, by different routes.
class UpdatesInBase : public Behaviour {
public:
    void Update() override { Recorder::Journal().push_back(gameObject().name + ".Update"); }
};
// Declares no Update of its own, so the callback must be found through the base class.
class InheritsUpdate : public UpdatesInBase {};
class LateOnly : public Behaviour {
public:
    void LateUpdate() override { Recorder::Journal().push_back(gameObject().name + ".LateUpdate"); }
};
// The override is private here, but a virtual call through the base reaches it all the same.
class PrivateUpdate : public Behaviour {
    void Update() override { Recorder::Journal().push_back(gameObject().name + ".Update"); }
};

TEST_F(LifecycleTest, EveryOverriddenCallbackIsCalledInCreationOrderThroughHolesAndCompaction) {
    GameObject::Create("Inherited")->AddComponent<InheritsUpdate>();
    GameObject::Create("Late")->AddComponent<LateOnly>();
    GameObject::Create("Private")->AddComponent<PrivateUpdate>();
    std::vector<GameObject*> many;
    many.reserve(80);
    for (int i = 0; i < 80; ++i) many.push_back(GameObject::Create(std::string("M").append(std::to_string(i))));
    for (GameObject* go : many) go->AddComponent<UpdatesInBase>();
    Step();
    // Late was created second but overrides only LateUpdate, so it does not appear among the
    // updates and comes last of all.
    EXPECT_EQ(Journal(journal().begin(), journal().begin() + 3),
              (Journal{"Inherited.Update", "Private.Update", "M0.Update"}));
    EXPECT_EQ(journal().back(), "Late.LateUpdate");
    for (size_t i = 0; i < many.size(); ++i) {
        // Destroys 60 of the 80, leaving M3, M7 and so on up to M79, which puts gaps of three
        // between the survivors.
        if (i % 4 != 3) Object::Destroy(many[i]);
    }
    // The marked objects still update in this frame and go at its end, so the journal is cleared
    // after it and the next frame is the one compared: 2 + 20 updates and one LateUpdate.
    Step();
    journal().clear();
    Step();
    Journal expected = {"Inherited.Update", "Private.Update"};
    for (size_t i = 3; i < many.size(); i += 4) expected.push_back("M" + std::to_string(i) + ".Update");
    expected.push_back("Late.LateUpdate");
    EXPECT_EQ(journal(), expected);
}

TEST_F(LifecycleTest, LateUpdateRunsWhileTimeIsStopped) {
    Make("A");
    Time::SetTimeScale(0.0f);
    Step();
    EXPECT_EQ(journal().back(), "A.LateUpdate");
    // Scaled time has not moved while unscaled time has, so the frame did pass.
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_GT(Time::unscaledTime(), 0.0f);
}

TEST_F(LifecycleTest, ADeadHandleReadsFalseAndIsNeverAnotherObject) {
    Ref<GameObject> never;
    EXPECT_FALSE(never);
    EXPECT_THROW(never->SetActive(false), MissingReference);
    GameObject* first = GameObject::Create("First");
    Ref<GameObject> handle(first);
    Object::DestroyImmediate(first);
    // Made right after the first was destroyed, when it could take over its place. The old handle
    // must not come to point at it.
    GameObject* second = GameObject::Create("Second");
    EXPECT_FALSE(handle);
    EXPECT_NE(handle.TryGet(), second);
}

TEST_F(LifecycleTest, FindersSkipInactiveObjects) {
    GameObject* a = GameObject::Create("A");
    a->tag = "Player";
    GameObject* b = GameObject::Create("B");
    b->tag = "Player";
    b->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    b->AddComponent<Recorder>();
    // The only Recorder sits on the inactive B, so the default search finds nothing and the one
    // asked to include inactive objects finds it.
    EXPECT_TRUE(GameObject::FindObjectsOfType<Recorder>().empty());
    EXPECT_EQ(GameObject::FindObjectsOfType<Recorder>(true).size(), 1u);
}

TEST_F(LifecycleTest, WorldTransformsFollowTheirParents) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    parent->transform().SetPosition({1, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    const Vector3 p = child->transform().position();
    // A yaw of 90 degrees turns the child's local +z into world +x, so it stands at (1,0,0) +
    // (1,0,0) = (2,0,0).
    EXPECT_NEAR(p.x, 2.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    // Leaving the parent keeps the world position and rotation, so the local values must be
    // recomputed.
    child->transform().SetParent(nullptr);
    EXPECT_NEAR(child->transform().position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(child->transform().forward().x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::testing
