/*
 * Checks the sphere, overlap and ray queries against scenes whose answers are worked out by hand,
 * then against brute force. The hand-built scenes change one property at a time and ask again, so
 * an answer kept from before the change would show. The random ones use fixed seeds: one compares
 * OverlapSphere with a loop over the colliders, the other feeds two ColliderTrees the same calls
 * and compares what they visit, order included.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "Core/LayerMask.h"
#include "Physics/BoxCollider.h"
#include "Physics/CapsuleCollider.h"
#include "Physics/ColliderTree.h"
#include "Physics/Physics.h"
#include "Physics/ShapeQuery.h"
#include "Physics/SphereCollider.h"
#include "PhysicsFixture.h"

namespace engine::testing {
namespace {

class QueryTest : public PhysicsTest {};

TEST_F(QueryTest, CheckSphereCountsOnlyTheLayersOfItsMask) {
    LayerMask::SetLayerName(8, "Player");
    LayerMask::SetLayerName(9, "Ground");
    Box("Floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f})->layer = 9;
    Mover("Player", {0.0f, 1.08f, 0.0f})->gameObject().layer = 8;
    Box("Zone", {0.0f, 1.0f, 0.0f}, Vector3(4.0f), true);
    // A walker's ground test: a sphere at the feet, touching the floor and the mover's own capsule.
    const Vector3 feet(0.0f, 0.0f, 0.0f);
    struct Case {
        LayerMask mask;
        QueryTriggerInteraction triggers;
        Vector3 at;
        bool touches;
    };
    // The mover's capsule spans y 0.08 to 2.08, the floor's top lies at 0 and ends at x 5, and the
    // Zone fills y -1 to 3. With a radius of 0.4, the sphere at y -0.5 tops out at -0.1, under the
    // capsule, and the one at y 0.5 bottoms out at 0.1, above the floor. At y 2.5 the sphere is
    // within the Zone, so there the trigger setting alone decides.
    const Case cases[] = {
        {LayerMask::GetMask({"Ground"}), QueryTriggerInteraction::Collide, feet, true},
        {LayerMask::GetMask({"Player"}), QueryTriggerInteraction::Collide, feet + Vector3(0.0f, -0.5f, 0.0f), false},
        {LayerMask::GetMask({"Ground"}), QueryTriggerInteraction::Collide, {0.0f, 0.5f, 0.0f}, false},
        {LayerMask::GetMask({"Ground"}), QueryTriggerInteraction::Collide, {6.0f, 0.0f, 0.0f}, false},
        {LayerMask::GetMask({"Default"}), QueryTriggerInteraction::Collide, {0.0f, 2.5f, 0.0f}, true},
        {LayerMask::GetMask({"Default"}), QueryTriggerInteraction::Ignore, {0.0f, 2.5f, 0.0f}, false},
        {LayerMask(0u), QueryTriggerInteraction::Collide, feet, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Physics::CheckSphere(c.at, 0.4f, c.mask, c.triggers), c.touches)
            << "mask " << c.mask.value << " at " << c.at.x << ", " << c.at.y;
    }
}

// The same sphere asked again and again, as a standing walker's ground test does.
TEST_F(QueryTest, ASphereAskedAgainSeesWhatChangedInBetween) {
    GameObject* crate = Box("Crate", {5.0f, 0.0f, 0.0f}, Vector3(1.0f));
    auto* box = crate->GetComponent<BoxCollider>();
    const auto touches = [] { return Physics::CheckSphere(Vector3(0.0f), 0.6f); };
    // Asks the same sphere through the listing query, so that both ways of asking have to notice a
    // change.
    const auto found = [] { return Physics::OverlapSphere(Vector3(0.0f), 0.6f).size(); };
    EXPECT_FALSE(touches());
    // The crate's near face is now at x 0.5, within the radius of 0.6.
    crate->transform().SetPosition({1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(touches()) << "moved in";
    EXPECT_EQ(found(), 1u);
    crate->layer = 2;
    EXPECT_FALSE(touches()) << "moved to a layer outside the mask";
    EXPECT_EQ(found(), 0u);
    crate->layer = 0;
    EXPECT_TRUE(touches());
    // The near face moves back to x 0.9 although the transform has not changed, so a change of
    // size alone must reach the query.
    box->SetSize(Vector3(0.2f));
    EXPECT_FALSE(touches()) << "shrunk away";
    box->SetSize(Vector3(1.0f));
    box->SetIsTrigger(true);
    EXPECT_FALSE(Physics::CheckSphere(Vector3(0.0f), 0.6f, LayerMask(Physics::kDefaultRaycastLayers),
                                      QueryTriggerInteraction::Ignore))
        << "made a trigger";
    // The box is still a trigger here. The default call counts triggers, as the last check shows,
    // so this miss comes from disabling alone.
    box->SetEnabled(false);
    EXPECT_FALSE(touches()) << "disabled";
    box->SetEnabled(true);
    EXPECT_TRUE(touches());
}

TEST_F(QueryTest, ShapesFollowTheirTransformsRotationAndScale) {
    GameObject* plank = Box("Plank", Vector3(0.0f), {4.0f, 0.2f, 0.2f});
    Transform& t = plank->transform();
    t.SetEulerAngles({0.0f, 90.0f, 0.0f});
    // Both axes are copied before the scaling and the move below; neither of those turns the
    // plank, so they hold for the whole test.
    const Vector3 along = t.right();
    const Vector3 up = t.up();
    EXPECT_TRUE(Physics::CheckSphere(along * 1.8f, 0.1f));
    EXPECT_FALSE(Physics::CheckSphere(t.forward() * 1.8f, 0.1f));
    // The plank's half length grows from 2 to 4, which brings 3.8 inside it.
    t.SetLocalScale({2.0f, 1.0f, 1.0f});
    EXPECT_TRUE(Physics::CheckSphere(along * 3.8f, 0.1f));
    // A sphere on a child, its centre in the child's space, so turned and stretched with the
    // plank; its radius grows with the largest scale, from 0.5 to 1.
    GameObject* ball = GameObject::Create("Ball", &t);
    ball->AddComponent<SphereCollider>()->SetCenter({1.0f, 0.0f, 0.0f});
    // The plank reaches 4 units both ways, so left enabled it would answer the check at along *
    // -2, which is meant to miss the ball.
    plank->GetComponent<BoxCollider>()->SetEnabled(false);
    // A query radius of 0 tests a bare point, so 0.9 and 1.1 bracket the ball's scaled radius of 1
    // from either side.
    EXPECT_TRUE(Physics::CheckSphere(along * 2.0f + up * 0.9f, 0.0f));
    EXPECT_FALSE(Physics::CheckSphere(along * 2.0f + up * 1.1f, 0.0f));
    EXPECT_FALSE(Physics::CheckSphere(along * -2.0f, 0.5f));
    // Only the parent moves; the ball's collider must leave its old place and be found at the new
    // one.
    t.SetPosition({0.0f, 10.0f, 0.0f});
    EXPECT_FALSE(Physics::CheckSphere(along * 2.0f, 0.5f));
    EXPECT_TRUE(Physics::CheckSphere(Vector3(0.0f, 10.0f, 0.0f) + along * 2.0f, 0.5f));
}

TEST_F(QueryTest, RaycastReturnsTheNearestHitItsNormalAndCollider) {
    GameObject* near = Box("Near", {0.0f, 0.0f, 5.0f}, Vector3(2.0f));
    Box("Far", {0.0f, 0.0f, 10.0f}, Vector3(2.0f));
    GameObject* post = GameObject::Create("Post");
    post->transform().SetPosition({3.0f, 0.0f, 0.0f});
    post->AddComponent<CapsuleCollider>();
    RaycastHit hit;
    // Near is 2 deep around z 5, so its front face is at 4 and the later cast limited to 3.9 falls
    // short. Far's front face is at 9.
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), {0.0f, 0.0f, 1.0f}, hit));
    EXPECT_EQ(hit.collider, near->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f), {0.0f, 0.0f, 1.0f}, 3.9f));
    // The post's top cap is a sphere of radius 0.5 around (3, 0.5, 0); the ray passes 0.25 above
    // that centre.
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.75f, 0.0f}, {3.0f, 0.0f, 0.0f}, hit));
    EXPECT_EQ(hit.collider, post->GetComponent<Collider>());
    EXPECT_NEAR(hit.distance, 3.0f - std::sqrt(0.25f - 0.0625f), 1e-4f);
    // The hit lies 0.25 above the cap's centre on a radius of 0.5, which gives a normal with y
    // 0.25 / 0.5 = 0.5.
    EXPECT_NEAR(hit.normal.y, 0.5f, 1e-4f);
    // The ray ends at z 8, before Far begins at 9, so only Near could be hit, and a box that holds
    // the origin does not count.
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 1.0f}, 3.0f)) << "starts inside Near";
    near->layer = 2;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), {0.0f, 0.0f, 1.0f}, hit)) << "Ignore Raycast skipped by default";
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
}

// A scene of many shapes, some moved, some switched off, asked the same questions that a check of
// every collider answers.
TEST_F(QueryTest, TreeQueriesAgreeWithCheckingEveryCollider) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-40.0f, 40.0f);
    std::uniform_real_distribution<float> extent(0.2f, 3.0f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    std::vector<Collider*> all;
    for (int i = 0; i < 900; ++i) {
        GameObject* go = GameObject::Create("Shape" + std::to_string(i));
        // Heights are squeezed to between -8 and 8 while x and z run to 40, which packs the shapes
        // densely enough for spheres to meet several.
        go->transform().SetPosition({place(random), place(random) * 0.2f, place(random)});
        go->transform().SetEulerAngles({angle(random), angle(random), angle(random)});
        if (i % 3 == 0) {
            go->AddComponent<BoxCollider>()->SetSize({extent(random), extent(random), extent(random)});
        } else if (i % 3 == 1) {
            go->AddComponent<SphereCollider>()->SetRadius(extent(random) * 0.5f);
        } else {
            auto* capsule = go->AddComponent<CapsuleCollider>();
            capsule->SetRadius(extent(random) * 0.3f);
            capsule->SetHeight(extent(random) * 2.0f);
        }
        all.push_back(go->GetComponent<Collider>());
    }
    const auto compare = [&](int round) {
        for (int q = 0; q < 200; ++q) {
            const Vector3 at(place(random), place(random) * 0.2f, place(random));
            const float radius = extent(random);
            const auto found = Physics::OverlapSphere(at, radius);
            std::set<Collider*> expected;
            for (Collider* c : all) {
                // The reference answer reads each collider's state and world shape at the time of
                // asking, so it depends on nothing the tree has stored.
                if (c->isActiveAndEnabled() && ShapeQuery::Overlap(WorldShape::Sphere(at, radius), c->worldShape())) {
                    expected.insert(c);
                }
            }
            // Sets are compared because the order of the results is not under test. A failed
            // ASSERT leaves only this lambda, so later rounds still run.
            ASSERT_EQ(std::set<Collider*>(found.begin(), found.end()), expected)
                << "round " << round << ", query " << q;
        }
    };
    compare(0);
    for (size_t i = 0; i < all.size(); i += 4) all[i]->transform().Translate({place(random) * 0.1f, 0.0f, 3.0f});
    // The steps of 4, 7 and 11 overlap, so some shapes get several changes at once: index 57 is
    // both disabled and on an inactive object, and stays out of the results when it is enabled
    // again below.
    for (size_t i = 1; i < all.size(); i += 7) all[i]->SetEnabled(false);
    for (size_t i = 2; i < all.size(); i += 11) all[i]->gameObject().SetActive(false);
    compare(1);
    // This also moves shapes that are disabled, such as index 8, which must turn up at its new
    // place once it is enabled on the next line.
    for (size_t i = 0; i < all.size(); i += 2) all[i]->transform().Translate({0.0f, 0.5f, 0.0f});
    for (size_t i = 1; i < all.size(); i += 7) all[i]->SetEnabled(true);
    compare(2);
    // Shapes moved only through a parent, in chains two deep, and one whose parent moved and was
    // then destroyed with it before any query.
    GameObject* carrier = GameObject::Create("Carrier");
    GameObject* arm = GameObject::Create("Arm", &carrier->transform());
    // Odd indices go under the arm and even ones under the carrier: 3 hangs two levels deep, 8
    // only one.
    for (size_t i = 3; i < all.size(); i += 5) all[i]->transform().SetParent(&(i % 2 ? arm : carrier)->transform());
    carrier->transform().SetPosition({2.0f, 0.5f, -3.0f});
    arm->transform().SetLocalEulerAngles({0.0f, 40.0f, 0.0f});
    GameObject* doomed = GameObject::Create("Doomed");
    // Index 5 is not among 3, 8, 13 and so on, so this shape was not put under the carrier or the
    // arm.
    all[5]->transform().SetParent(&doomed->transform());
    doomed->transform().SetPosition({1.0f, 1.0f, 1.0f});
    Object::DestroyImmediate(doomed);
    std::erase(all, all[5]);
    compare(3);
    // One call on the root displaces the shapes under both parents, without a call on any of them.
    carrier->transform().Rotate({0.0f, 90.0f, 0.0f});
    compare(4);
}

// A tree answering from the regions it keeps meets the same items in the same order as one that
// walks itself every time, while items come, move a little or far, go, and rebuild the tree.
TEST(ColliderTreeTest, KeptRegionsAnswerAsAWalkInTheSameOrder) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-30.0f, 30.0f);
    std::uniform_real_distribution<float> size(0.1f, 4.0f);
    std::uniform_real_distribution<float> nudge(-0.3f, 0.3f);
    std::uniform_int_distribution<int> pick(0, 299);
    ColliderTree kept;
    // Both trees receive the same calls in the same order, so a difference in the answers can only
    // come from the way they answer.
    ColliderTree walked(0);
    std::vector<Vector3> centres(300);
    std::vector<bool> present(300, false);
    const auto put = [&](int id, bool fresh) {
        // The size is drawn anew on each call, so an update changes an item's extents as well as
        // its place. The bounds are worked out from one draw for both trees.
        const Vector3 half = Vector3(size(random), size(random), size(random)) * 0.5f;
        const Vector3 c = centres[size_t(id)];
        if (fresh) {
            kept.Insert(id, c - half, c + half);
            walked.Insert(id, c - half, c + half);
        } else {
            kept.Update(id, c - half, c + half);
            walked.Update(id, c - half, c + half);
        }
        present[size_t(id)] = true;
    };
    for (int id = 0; id < 300; ++id) {
        centres[size_t(id)] = {place(random), place(random) * 0.2f, place(random)};
        put(id, true);
    }
    const auto ask = [&](const Vector3& min, const Vector3& max, int round) {
        std::vector<int> fromRegions;
        std::vector<int> fromWalk;
        kept.Query(min, max, [&](int id) {
            fromRegions.push_back(id);
            return true;
        });
        walked.Query(min, max, [&](int id) {
            fromWalk.push_back(id);
            return true;
        });
        ASSERT_EQ(fromRegions, fromWalk) << "round " << round;
    };
    // Movers wander, asking about the few metres around them several times a step, while the
    // world around them changes.
    std::vector<Vector3> movers{{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, -5.0f}, {-12.0f, 1.0f, 8.0f}};
    for (int round = 0; round < 600; ++round) {
        for (Vector3& mover : movers) {
            // A step is at most 0.3 on each axis, so the boxes asked about largely overlap those
            // of the round before.
            mover += Vector3(nudge(random), 0.0f, nudge(random));
            ask(mover - Vector3(0.6f, 1.1f, 0.6f), mover + Vector3(0.6f, 1.1f, 0.6f), round);
            // This box runs from 1.5 to 0.6 below the mover and so reaches 0.4 lower than the one
            // before it.
            ask(mover - Vector3(0.4f, 1.5f, 0.4f), mover + Vector3(0.4f, -0.6f, 0.4f), round);
        }
        const int id = pick(random);
        switch (round % 5) {
            case 0:
            case 1:
                // A removed item must not be updated; the break skips only the change, and the
                // next round goes on.
                if (!present[size_t(id)]) break;
                // Even rounds move an item by up to 3 on each axis and odd ones by up to 0.03.
                // Rounds 0 and 6 are far moves, 1 and 5 small ones.
                centres[size_t(id)] += Vector3(nudge(random), 0.0f, nudge(random)) * (round % 2 ? 0.1f : 10.0f);
                put(id, false);
                break;
            case 2:
                // There is no check of present here, so an id that is already gone may be removed
                // again, in both trees alike.
                kept.Remove(id);
                walked.Remove(id);
                present[size_t(id)] = false;
                break;
            case 3:
                // The item lands about 1 unit from a mover, where questions have just been asked:
                // round 3 takes mover 0, round 8 mover 2.
                centres[size_t(id)] = movers[size_t(round) % movers.size()] + Vector3(nudge(random), 0.0f, 1.0f);
                put(id, true);
                break;
            default: {
                // These boxes start at a random corner, independent of the movers, and the second
                // one contains the first.
                const Vector3 corner(place(random), place(random) * 0.2f, place(random));
                ask(corner, corner + Vector3(5.0f), round);
                ask(corner, corner + Vector3(20.0f), round);
            }
        }
    }
}

}  // namespace
}  // namespace engine::testing
