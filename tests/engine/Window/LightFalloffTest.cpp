// A lamp's light fading across a flat wall shows no steps: an 8-bit picture of a slow gradient
// would hold long runs of one colour with a step between them, a dithered one holds none.
#include <gtest/gtest.h>

#include <algorithm>

#include "Core/GameObject.h"
#include "Rendering/Camera.h"
#include "Rendering/Light.h"
#include "Rendering/MeshRenderer.h"
#include "Rendering/Volume.h"
#include "WindowTest.h"

namespace engine::testing {
namespace {

class LightFalloffTest : public WindowTest {
protected:
    // The longest run of pixels of exactly one colour along the row, between two columns.
    static int LongestRun(const Picture& p, int y, int x0, int x1) {
        int longest = 0;
        int run = 0;
        for (int x = x0 + 1; x < x1; ++x) {
            const std::uint8_t* a = &p.rgba[(std::size_t(y) * p.width + x - 1) * 4];
            const std::uint8_t* b = &p.rgba[(std::size_t(y) * p.width + x) * 4];
            run = std::equal(a, a + 3, b) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    }
};

TEST_F(LightFalloffTest, ALampsFalloffOnAWallShowsNoSteps) {
    GameObject* eye = GameObject::Create("Eye");
    eye->tag = "MainCamera";
    auto* camera = eye->AddComponent<Camera>();
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition({0, 0, 4});
    wall->transform().SetLocalScale({40, 40, 0.2f});
    wall->AddComponent<MeshRenderer>()->color = Color(0.5f, 0.36f, 0.3f, 1.0f);
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->transform().SetPosition({-1.5f, 0, 3});
    auto* light = lamp->AddComponent<Light>();
    light->intensity = 0.6f;
    light->range = 7.0f;
    // Straight to the screen, then through the post-processing pass with a dark grade.
    for (bool graded : {false, true}) {
        camera->renderPostProcessing = graded;
        if (graded) {
            auto* volume = GameObject::Create("Look")->AddComponent<Volume>();
            volume->profile = VolumeProfile::FromJson(
                Json::parse(R"({"effects": {"ColorAdjustments": {"postExposure": -0.4, "contrast": 20}}})"),
                "look.json");
        }
        Step();
        const Picture frame = Frame();
        ASSERT_GT(frame.Luma(700, 360), frame.Luma(1200, 360) + 8.0f) << "the light fades across the row";
        EXPECT_LT(LongestRun(frame, 360, 700, 1200), 9) << (graded ? "graded" : "straight");
    }
}

}  // namespace
}  // namespace engine::testing
