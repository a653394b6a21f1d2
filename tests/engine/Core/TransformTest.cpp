#include <gtest/gtest.h>

#include "Core/GameObject.h"
#include "Core/Math.h"
#include "EngineTest.h"

namespace engine::testing {
namespace {

class TransformTest : public EngineTest {};

// A write of the value already held is no move: nothing derived from the transform has to be
// redone. A real move still reaches the children's world values.
TEST_F(TransformTest, WritingTheHeldValueMovesNothingButAParentsMoveReachesItsChildren) {
    GameObject* parent = GameObject::Create("P");
    Transform& child = GameObject::Create("C", &parent->transform())->transform();
    child.SetLocalPosition({0, 0, 1});
    child.SetLocalEulerAngles({10, 20, 30});
    child.SetLocalScale({2, 2, 2});
    EXPECT_NEAR(child.position().z, 1.0f, 1e-6f);

    const struct {
        const char* write;
        void (*apply)(Transform&);
    } held[] = {
        {"position", [](Transform& t) { t.SetLocalPosition(t.localPosition()); }},
        {"rotation", [](Transform& t) { t.SetLocalRotation(t.localRotation()); }},
        {"scale", [](Transform& t) { t.SetLocalScale(t.localScale()); }},
        {"no turn",
         [](Transform& t) {
             t.Rotate({0, 0, 0});
         }},
    };
    for (const auto& h : held) {
        const uint64_t version = child.version();
        const uint64_t anywhere = Transform::globalVersion();
        h.apply(child);
        EXPECT_EQ(child.version(), version) << h.write;
        EXPECT_EQ(Transform::globalVersion(), anywhere) << h.write;
    }

    const uint64_t version = child.version();
    parent->transform().SetLocalPosition({1, 0, 0});
    EXPECT_NE(child.version(), version);
    EXPECT_NEAR(child.position().x, 1.0f, 1e-6f);
    EXPECT_NEAR(child.position().z, 1.0f, 1e-6f);
}

// Axes with no turn are left out of the product; the result is the full turn about y, then x, then z.
TEST(MathTest, EulerTurnsAboutYThenXThenZ) {
    const Vector3 cases[] = {{0, 0, 0},   {30, 0, 0},  {0, 45, 0},   {0, 0, -20},    {10, 20, 0},
                             {0, 20, 30}, {10, 0, 30}, {10, 20, 30}, {-0.0f, 90, 0}, {-90, 0, 180}};
    for (const Vector3& d : cases) {
        const Quaternion full =
            math::AngleAxis(d.y, math::Up) * math::AngleAxis(d.x, math::Right) * math::AngleAxis(d.z, math::Forward);
        const Quaternion q = math::Euler(d);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(q[i], full[i], 1e-6f) << d.x << " " << d.y << " " << d.z;
    }
}

}  // namespace
}  // namespace engine::testing
