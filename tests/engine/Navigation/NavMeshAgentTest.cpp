/*
 * Tests how agents walk over a navigation mesh built from a scene's colliders. The fixture writes
 * small JSON scenes to a temporary folder and boots the engine on it; the tests then load scenes
 * by name, step frames, and check where the agent ends up or which mesh the navigation system
 * holds. Mesh pointers and the cache's build counter show whether two scenes share a mesh, so
 * scenes meant to share one must have the same floor and wall.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Core/GameObject.h"
#include "Core/Types.h"
#include "EngineTest.h"
#include "Navigation/NavMeshAgent.h"
#include "Navigation/NavigationSystem.h"
#include "Scenes/SceneManager.h"
#include "Time/Time.h"

namespace engine::testing {

// Steers an agent at another object every frame, as the game's host mover does.
class Follow : public Behaviour {
public:
    Ref<NavMeshAgent> agent;
    Ref<Transform> target;
    // Asks again in each frame, so the path keeps up with a target that moves.
    void Update() override { agent->SetDestination(target->position()); }
    static void Describe(TypeBuilder<Follow>& t) {
        t.Field("agent", &Follow::agent);
        t.Field("target", &Follow::target);
    }
};

// Walks its object along +z at a steady pace.
class Drift : public Behaviour {
public:
    float speed = 0.0f;
    // Scaling by the frame time makes speed a distance per second, and world space keeps the
    // direction at +z however the object is turned.
    void Update() override { transform().Translate({0.0f, 0.0f, speed * Time::deltaTime()}, Transform::Space::World); }
    static void Describe(TypeBuilder<Drift>& t) { t.Field("speed", &Drift::speed); }
};

// Registration lets the scene JSON name these types and set their described fields, as "Yard" does
// for its Guest.
ENGINE_REGISTER_TYPE(Follow, Behaviour);
ENGINE_REGISTER_TYPE(Drift, Behaviour);

namespace {

// A 20 by 20 floor. "Yard" splits it with a wall along z = 0 that leaves a gap between z = 6 and
// z = 10; "Open" has no wall; "Void" has nothing to walk on.
const char* kFloor = R"({"name": "Floor", "position": [0, -0.5, 0],
    "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]})";
// Centred at z = -2 and 16 long, the wall covers z from -10 to 6 and x from -0.5 to 0.5, so the
// only way across is beyond z = 6.
const char* kWall = R"({"name": "Wall", "position": [0, 1, -2],
    "components": [{"type": "BoxCollider", "size": [1, 2, 16]}]})";
// The stopping distance of 0.5 is what the tests allow for when they check where the agent comes
// to rest.
const char* kHost = R"({"name": "Host", "position": [-5, 0, -5],
    "components": [{"type": "NavMeshAgent", "speed": 3.5, "stoppingDistance": 0.5},
                   {"type": "BoxCollider", "isTrigger": true}]})";

class NavMeshAgentTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const std::filesystem::path dir = TempDir("assets");
        Write(dir / "build.json",
              R"({"scenes": ["Yard", "Open", "Void", "Walled", "Bare", "Carried", "Borne", "Parked"]})");
        // Guest drifts along +z and also carries the Follow that sends Host after it.
        Write(dir / "Scenes" / "Yard.json",
              Objects({kFloor, kWall, kHost,
                       R"({"name": "Guest", "position": [5, 1, -5], "components": [{"type": "Drift", "speed": 0.5},
                {"type": "Follow", "agent": {"ref": "Host", "type": "NavMeshAgent"}, "target": {"ref": "Guest"}}]})"}));
        Write(dir / "Scenes" / "Open.json", Objects({kFloor, kHost}));
        Write(dir / "Scenes" / "Void.json", Objects({kHost}));
        Write(dir / "Scenes" / "Walled.json", Objects({kFloor, kWall}));
        // The wall again, as part of a moving body or of an agent, which makes it no scenery.
        Write(dir / "Scenes" / "Bare.json", Objects({kFloor}));
        Write(dir / "Scenes" / "Carried.json",
              Objects({kFloor, R"({"name": "Cart", "components": [{"type": "Rigidbody", "isKinematic": true}],
                  "children": [)" + std::string(kWall) +
                                   "]}"}));
        Write(dir / "Scenes" / "Borne.json",
              Objects({kFloor, R"({"name": "Porter", "position": [-5, 0, -5], "components": [{"type": "NavMeshAgent"}],
                  "children": [)" + std::string(kWall) +
                                   "]}"}));
        // Here the body is disabled, and the scenery test expects the wall below it to count
        // again.
        Write(dir / "Scenes" / "Parked.json",
              Objects({kFloor, R"({"name": "Cart", "components": [{"type": "Rigidbody", "isKinematic": true,
                  "enabled": false}], "children": [)" +
                                   std::string(kWall) + "]}"}));
        // Boots last, when the build list and the scenes it names are already on disk.
        BootWith(dir.string());
    }

    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the engine boots.
        std::ofstream(path) << text;
    }
    static std::string Objects(std::initializer_list<std::string> objects) {
        std::string text = R"({"objects": [)";
        // The text ends in '[' only before the first object, so a comma goes before each later
        // one: two objects give [a,b].
        for (const std::string& o : objects) text += (text.back() == '[' ? "" : ",") + o;
        return text + "]}";
    }
    // Looks the agent up anew on each call, so a scene that holds Host must be loaded first.
    static NavMeshAgent& Host() { return *GameObject::Find("Host")->GetComponent<NavMeshAgent>(); }
    // Drops the height, because Guest floats at y = 1 while Host walks on the floor.
    static Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }
};

TEST_F(NavMeshAgentTest, AnAgentGoesRoundAWallToReachAMovingTarget) {
    SceneManager::LoadScene("Yard");
    ASSERT_TRUE(NavigationSystem::Current()->mesh());
    Transform& host = Host().transform();
    const Transform& guest = GameObject::Find("Guest")->transform();
    float farthestZ = -10.0f;
    for (int frame = 0; frame < 60 * 15; ++frame) {
        Step();
        const Vector3 at = host.position();
        farthestZ = std::max(farthestZ, at.z);
        // Within the wall's thickness the agent may only be at z = 6 or more, which is past the
        // wall's end.
        ASSERT_FALSE(std::abs(at.x) < 0.5f && at.z < 6.0f) << "through the wall at frame " << frame;
    }
    EXPECT_GT(farthestZ, 6.0f) << "went through the gap";
    // Asks for 14 seconds of drift at 0.5 a second: -5 + 7 puts Guest beyond z = 2.
    EXPECT_GT(guest.position().z, -5.0f + 0.5f * 14.0f) << "the target kept moving";
    EXPECT_NEAR(glm::length(Flat(guest.position() - host.position())), 0.5f, 0.2f);
    EXPECT_LE(Host().remainingDistance(), 0.5f + 0.05f);
}

TEST_F(NavMeshAgentTest, AStoppedAgentBrakesHoldsItsPathAndGoesOnWhenReleased) {
    SceneManager::LoadScene("Open");
    NavMeshAgent& agent = Host();
    ASSERT_TRUE(agent.SetDestination({-5.0f, 0.0f, 5.0f}));
    StepSeconds(1.5);
    EXPECT_GT(agent.transform().forward().z, 0.99f) << "turned to face the way it goes";
    agent.isStopped = true;
    // Gives the agent a second to brake, so the position recorded next is one at rest.
    StepSeconds(1.0);
    const Vector3 held = agent.transform().position();
    StepSeconds(1.0);
    EXPECT_NEAR(glm::length(agent.transform().position() - held), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(agent.velocity()), 0.0f, 1e-4f);
    // At 3.5 a second, the first 1.5 seconds cover at most 5.25 of the 10 units, so 4.75 or more
    // remain before braking.
    EXPECT_GT(agent.remainingDistance(), 3.0f);
    agent.isStopped = false;
    // The agent is released but time is frozen, so any movement now would come from ignoring the
    // time scale.
    Time::SetTimeScale(0.0f);
    StepSeconds(1.0);
    EXPECT_NEAR(glm::length(agent.transform().position() - held), 0.0f, 1e-4f) << "no motion while time stands still";
    Time::SetTimeScale(1.0f);
    StepSeconds(5.0);
    // The agent stops 0.5 short of z = 5, at about 4.5.
    EXPECT_NEAR(agent.transform().position().z, 5.0f - 0.5f, 0.1f);
    EXPECT_NEAR(agent.transform().position().x, -5.0f, 0.1f);
}

TEST_F(NavMeshAgentTest, WarpPutsTheAgentOnTheMeshAndDropsItsPath) {
    SceneManager::LoadScene("Open");
    NavMeshAgent& agent = Host();
    ASSERT_TRUE(agent.SetDestination({5.0f, 0.0f, 5.0f}));
    StepSeconds(0.5);
    ASSERT_TRUE(agent.hasPath());
    // The point lies 1.5 above the floor; the agent must land on the mesh below it, near y = 0.
    EXPECT_TRUE(agent.Warp({3.0f, 1.5f, -3.0f}));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_NEAR(glm::length(agent.transform().position() - Vector3(3.0f, 0.0f, -3.0f)), 0.0f, 0.15f);
    // The floor ends at 10, so this point is 30 units off on both axes.
    EXPECT_FALSE(agent.Warp({40.0f, 0.0f, 40.0f})) << "far from the mesh";
}

TEST_F(NavMeshAgentTest, AMeshIsBuiltOncePerSceneryAndOnlyWhenAnAgentNeedsIt) {
    NavigationSystem& navigation = *NavigationSystem::Current();
    SceneManager::LoadScene("Walled");
    Step();
    EXPECT_EQ(navigation.cache().builds(), 0u) << "no agent, no build";
    // The wall moves after the load; an agent that comes later walks the scenery as it loaded.
    GameObject::Find("Wall")->transform().SetPosition({0.0f, 1.0f, 40.0f});
    GameObject* late = GameObject::Create("Late");
    late->transform().SetPosition({-5.0f, 0.0f, -5.0f});
    NavMeshAgent& agent = *late->AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent.SetDestination({5.0f, 0.0f, -5.0f}));
    EXPECT_EQ(navigation.cache().builds(), 1u);
    Step();
    // The straight way is 10 units, while going round the wall's end at z = 6 takes more than 24,
    // so this fails if the moved wall was used.
    EXPECT_GT(agent.remainingDistance(), 10.0f + 2.0f) << "round the wall, through the gap";
    const NavMesh* walled = navigation.mesh();

    SceneManager::LoadScene("Open");
    const NavMesh* open = navigation.mesh();
    EXPECT_NE(open, walled) << "other scenery, another mesh";
    EXPECT_EQ(navigation.cache().builds(), 2u);
    SceneManager::LoadScene("Yard");
    // Yard adds only a trigger collider and objects without colliders, so it must find the mesh
    // built for "Walled".
    EXPECT_EQ(navigation.mesh(), walled) << "another scene with the same scenery";
    SceneManager::LoadScene("Open");
    EXPECT_EQ(navigation.mesh(), open);
    EXPECT_EQ(navigation.cache().builds(), 2u);
}

// Equal scenery finds the mesh already built, so a scene whose extra wall is not scenery gets the
// bare floor's mesh.
TEST_F(NavMeshAgentTest, OnlySolidCollidersOutsideBodiesAndAgentsAreScenery) {
    NavigationSystem& navigation = *NavigationSystem::Current();
    SceneManager::LoadScene("Bare");
    // "Bare" has no agent, so asking for the mesh is what gets it built.
    const NavMesh* bare = navigation.mesh();
    ASSERT_TRUE(bare);
    struct Case {
        const char* scene;
        bool wallIsScenery;
    };
    // A wall that is scenery must lead to another mesh than the bare floor's; one that is not must
    // lead to the very same pointer.
    for (const Case& c : {Case{"Carried", false}, Case{"Borne", false}, Case{"Parked", true}, Case{"Walled", true}}) {
        SceneManager::LoadScene(c.scene);
        EXPECT_EQ(navigation.mesh() != bare, c.wallIsScenery) << c.scene;
    }
}

TEST_F(NavMeshAgentTest, WithNothingWalkableTheAgentWarnsAndStaysPut) {
    SceneManager::LoadScene("Void");
    EXPECT_FALSE(NavigationSystem::Current()->mesh());
    EXPECT_TRUE(Logged("has nothing walkable"));
    NavMeshAgent& agent = Host();
    EXPECT_FALSE(agent.SetDestination({5.0f, 0.0f, 5.0f}));
    StepSeconds(1.0);
    // Compares exactly, since an agent without a mesh must not move at all.
    EXPECT_EQ(agent.transform().position(), Vector3(-5.0f, 0.0f, -5.0f));
    EXPECT_TRUE(Logged("NavMeshAgent on 'Host' is not on a navigation mesh"));
}

}  // namespace
}  // namespace engine::testing
