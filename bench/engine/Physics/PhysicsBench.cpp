/*
 * Measures physics in a crowded yard with one walker circling through trigger volumes. Yard boots
 * the engine and builds the scene, and its destructor shuts the engine down, so the world
 * reference that each benchmark takes is good only while its Yard lives. One benchmark times a
 * whole frame through the public calls, another answers the same questions through the tree or a
 * flat list, and the last times Sync alone. All of them advance the walker through Heading, which
 * carries the angle from one frame to the next.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Engine/Engine.h"
#include "Physics/BoxCollider.h"
#include "Physics/CharacterController.h"
#include "Physics/Physics.h"
#include "Physics/PhysicsWorld.h"
#include "Physics/ShapeQuery.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kRing = 30.0f;
constexpr float kSpeed = 6.0f;

// 2,000 solid boxes (a floor and 1,999 crates), 20 trigger volumes on a ring that stays clear of
// crates, and a mover that walks the ring through the volumes.
struct Yard {
    CharacterController* mover = nullptr;
    float angle = 0.0f;

    Yard() {
        EngineOptions options;
        options.assetsDir = HOTEL_ASSETS_DIR;
        Engine::Boot(options);
        Debug::SetStandardErrorSink(false);
        AddBox({0.0f, -0.5f, 0.0f}, {220.0f, 1.0f, 220.0f}, 0.0f, false);
        // A fixed seed gives every benchmark in a build the same yard, so their times can be
        // compared.
        std::mt19937 random(11);
        std::uniform_real_distribution<float> place(-100.0f, 100.0f);
        std::uniform_real_distribution<float> size(0.5f, 3.0f);
        std::uniform_real_distribution<float> yaw(0.0f, 360.0f);
        for (int placed = 0; placed < 1999;) {
            const Vector3 at(place(random), 0.0f, place(random));
            // Rejects centres between 27 and 33 from the middle without counting them. The widest
            // crate, 3 by 3, reaches about 2.12 from its centre to a corner, so at any yaw it
            // stays at least 0.88 off the walker's circle.
            if (std::abs(glm::length(at) - kRing) < 3.0f) continue;
            const Vector3 extent(size(random), size(random), size(random));
            // Raised by half its height to stand on the floor, whose top is at y = 0: centre -0.5
            // plus half of 1.
            AddBox({at.x, extent.y * 0.5f, at.z}, extent, yaw(random), false);
            ++placed;
        }
        // Volumes stand 18 degrees apart, about 9.4 along the ring, and are 2 wide, so the walker
        // keeps entering and leaving them. It starts inside the first, at angle 0.
        for (int i = 0; i < 20; ++i) {
            const float a = float(i) * glm::two_pi<float>() / 20.0f;
            AddBox({kRing * std::cos(a), 1.5f, kRing * std::sin(a)}, {2.0f, 3.0f, 2.0f}, 0.0f, true);
        }
        GameObject* player = GameObject::Create("Player");
        player->transform().SetPosition({kRing, 1.08f, 0.0f});
        mover = player->AddComponent<CharacterController>();
        // Brings the world up to date with the objects just placed, before the first query.
        PhysicsWorld::Current()->Sync();
    }
    ~Yard() { Engine::Shutdown(); }

    static void AddBox(const Vector3& at, const Vector3& size, float yawDegrees, bool trigger) {
        GameObject* go = GameObject::Create(trigger ? "Volume" : "Crate");
        go->transform().SetPosition(at);
        go->transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
    }

    // Moves the angle on by one frame and returns the unit tangent there, +z at angle 0. Each call
    // is a step, so call it once a frame: 6 / 30 / 60 is about 0.0033 radians, or some 1,885 calls
    // a lap.
    Vector3 Heading() {
        angle += kSpeed / kRing * kDt;
        return Vector3(-std::sin(angle), 0.0f, std::cos(angle));
    }
    // One unit below the mover's position: at the starting height of 1.08 that is 0.08 above the
    // floor, so a sphere of 0.4 here reaches into it.
    Vector3 feet() const { return mover->transform().position() - Vector3(0.0f, 1.0f, 0.0f); }
};

// What a frame costs the game: the fixed step's trigger contacts, a walker's two moves and its
// ground test.
void BM_PhysicsFrame(benchmark::State& state) {
    Yard yard;
    PhysicsWorld& world = *PhysicsWorld::Current();
    for (auto _ : state) {
        world.OnFixedStep(0.02f);
        // A step of 6 / 60 = 0.1 along the ring, then one of about 0.033 down.
        yard.mover->Move(yard.Heading() * kSpeed * kDt);
        yard.mover->Move(Vector3(0.0f, -2.0f * kDt, 0.0f));
        benchmark::DoNotOptimize(Physics::CheckSphere(yard.feet(), 0.4f));
    }
}
BENCHMARK(BM_PhysicsFrame);

// The broad-phase questions of that frame (the mover against triggers, the areas of its two
// moves, the ground sphere) with the same exact tests, answered through the world's tree or by
// scanning a flat list of every collider's shape and box. Both keep shapes up to date with Sync.
struct Flat {
    Collider* collider;
    WorldShape shape;
    Bounds box;
};

// `scan` takes an area and a visitor and calls the visitor for each collider whose box may meet
// the area. Both ways of scanning share this code, so only the search differs between them.
template <class Scan>
size_t FrameQueries(Scan&& scan, const WorldShape& capsule, const Vector3& heading, const Vector3& feet) {
    size_t hits = 0;
    const auto ask = [&](const Bounds& area, const WorldShape* exact, bool triggers) {
        scan(area, [&](Collider& collider, const WorldShape& shape) {
            // Without an exact shape every candidate of the wanted kind counts; with one, it must
            // also pass the overlap test.
            if (triggers == collider.isTrigger()) hits += !exact || ShapeQuery::Overlap(*exact, shape);
            return true;
        });
    };
    const WorldShape ahead(WorldShape::Capsule(capsule.a + heading * 0.1f, capsule.b + heading * 0.1f, capsule.radius));
    // The union of the boxes before and after the 0.1 step covers everything the capsule can touch
    // on the way.
    Bounds across = capsule.bounds();
    across.Encapsulate(ahead.bounds());
    Bounds down = capsule.bounds();
    // Adding one point 0.04 under the lowest corner stretches the box downwards only, a little
    // more than the 0.033 of the downward move.
    down.Encapsulate(capsule.bounds().min() - Vector3(0.0f, 0.04f, 0.0f));
    const WorldShape ground = WorldShape::Sphere(feet, 0.4f);
    ask(capsule.bounds(), &capsule, true);
    ask(across, nullptr, false);
    ask(down, nullptr, false);
    ask(ground.bounds(), &ground, false);
    return hits;
}

template <bool kTree>
void BM_PhysicsFrameQueries(benchmark::State& state) {
    Yard yard;
    PhysicsWorld& world = *PhysicsWorld::Current();
    std::vector<Flat> all;
    world.ForEach([&](Collider& c, const WorldShape& shape) { all.push_back({&c, shape, shape.bounds()}); });
    // The mover is a collider of the world too, so it has an entry here. The reference stays good
    // because the list no longer grows.
    Flat& mover = *std::find_if(all.begin(), all.end(), [&](const Flat& f) { return f.collider == yard.mover; });
    const auto scanAll = [&](const Bounds& area, auto&& visit) {
        for (const Flat& f : all) {
            if (area.Intersects(f.box)) visit(*f.collider, f.shape);
        }
    };
    const auto scanTree = [&](const Bounds& area, auto&& visit) { world.Query(area, visit); };
    Transform& body = yard.mover->transform();
    for (auto _ : state) {
        // Must come before the position, which is computed from the angle this call advances.
        const Vector3 heading = yard.Heading();
        body.SetPosition(Vector3(kRing * std::cos(yard.angle), 1.08f, kRing * std::sin(yard.angle)));
        world.Sync();
        const WorldShape capsule = yard.mover->worldShape();
        if constexpr (kTree) {
            benchmark::DoNotOptimize(FrameQueries(scanTree, capsule, heading, yard.feet()));
        } else {
            // Only the mover has moved, so refreshing its entry is enough to keep the whole list
            // current.
            mover.shape = capsule;
            mover.box = capsule.bounds();
            benchmark::DoNotOptimize(FrameQueries(scanAll, capsule, heading, yard.feet()));
        }
    }
}
BENCHMARK(BM_PhysicsFrameQueries<true>)->Name("BM_PhysicsFrameQueries/Tree");
BENCHMARK(BM_PhysicsFrameQueries<false>)->Name("BM_PhysicsFrameQueries/BruteForce");

// The scan that keeps 2,000 shapes up to date when only the mover moved.
void BM_PhysicsSync(benchmark::State& state) {
    Yard yard;
    PhysicsWorld& world = *PhysicsWorld::Current();
    for (auto _ : state) {
        // Called only to advance the angle; the direction isn't needed.
        yard.Heading();
        yard.mover->transform().SetPosition(Vector3(kRing * std::cos(yard.angle), 1.08f, kRing * std::sin(yard.angle)));
        world.Sync();
    }
}
BENCHMARK(BM_PhysicsSync);

}  // namespace
}  // namespace engine
