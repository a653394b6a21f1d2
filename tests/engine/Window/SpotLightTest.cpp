// A spot light as scene files write it, seen from above: it lights the floor inside its cone and
// nothing outside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/GameObject.h"
#include "Core/World.h"
#include "Core/WorldBatch.h"
#include "Rendering/Camera.h"
#include "Rendering/Light.h"
#include "Rendering/MeshRenderer.h"
#include "Scenes/SceneFile.h"
#include "WindowTest.h"

namespace engine::testing {
namespace {

class SpotLightTest : public WindowTest {};

GameObject* Build(const std::string& text) {
    WorldBatch batch(World::Current());
    return SceneFile::Build(SceneFile::Parse(text, "spot.json"), "spot.json", nullptr).at(0);
}

// The eye 6 m above the floor looking straight down, the lamp 4 m above it pointing down; on the
// floor a metre is about 106 pixels, from the frame's centre (640, 360).
TEST_F(SpotLightTest, ASpotLightsTheFloorInsideItsConeOnly) {
    Build(R"({"objects": [{"name": "Eye", "tag": "MainCamera", "position": [0, 6, 0], "rotation": [90, 0, 0],
                           "components": [{"type": "Camera"}]}]})");
    GameObject* floor = GameObject::Create("Floor");
    floor->transform().SetLocalScale({30, 0.2f, 30});
    floor->AddComponent<MeshRenderer>()->color = Color(0.36f, 0.22f, 0.13f, 1.0f);
    struct Case {
        const char* angle;  // as the scene file gives it; empty for the default
        float metres;       // from the point under the lamp
        bool lit;
    };
    const std::vector<Case> cases = {
        {R"(, "spotAngle": 40)", 0.8f, true},
        {R"(, "spotAngle": 40)", 2.0f, false},
        {R"(, "spotAngle": 90)", 2.0f, true},
        {R"(, "spotAngle": 90)", 4.2f, false},
        {"", 0.5f, true},
        {"", 1.3f, false},
    };
    for (const Case& c : cases) {
        GameObject* lamp = Build(std::string(R"({"objects": [{"name": "Lamp", "position": [0, 4, 0],
            "rotation": [90, 0, 0], "components": [{"type": "Light", "lightType": 2, "intensity": 3,
            "range": 10)") + c.angle +
                                 "}]}]}");
        auto* light = lamp->GetComponent<Light>();
        const int x = 640 + int(c.metres * 106.0f);
        Step();
        const float lit = Frame().Luma(x, 360);
        light->SetEnabled(false);
        Step();
        const float dark = Frame().Luma(x, 360);
        if (c.lit) {
            EXPECT_GT(lit, dark + 15.0f) << c.angle << " at " << c.metres << " m";
        } else {
            EXPECT_LT(lit, dark + 1.5f) << c.angle << " at " << c.metres << " m";
        }
        GameObject::Destroy(lamp);
        Step();
    }
}

}  // namespace
}  // namespace engine::testing
