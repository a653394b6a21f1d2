// A hint outline on a 3D object rims its meshes in the outline's colour while it is enabled.
#include <gtest/gtest.h>

#include "Core/GameObject.h"
#include "Rendering/Camera.h"
#include "Rendering/MeshRenderer.h"
#include "UI/Outline.h"
#include "WindowTest.h"

namespace engine::testing {
namespace {

class OutlineTest : public WindowTest {};

// A dark box 1 m wide, 4 m ahead: about 156 pixels across the middle of the frame.
TEST_F(OutlineTest, AnEnabledOutlineRimsTheObjectsMeshesInItsColour) {
    GameObject* eye = GameObject::Create("Eye");
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>();
    GameObject* box = GameObject::Create("Box");
    box->transform().SetPosition({0, 0, 4});
    GameObject* mesh = GameObject::Create("Mesh", &box->transform());
    mesh->AddComponent<MeshRenderer>()->color = Color(0.3f, 0.2f, 0.1f, 1.0f);
    auto* outline = box->AddComponent<Outline>();
    outline->outlineColor = Color(0.2f, 1.0f, 0.3f, 1.0f);
    outline->outlineWidth = 4.0f;
    auto green = [](const Picture& p, int x0, int x1) {
        int n = 0;
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* c = &p.rgba[(std::size_t(360) * p.width + x) * 4];
            if (c[1] > 150 && c[1] > 2 * c[0] && c[1] > 2 * c[2]) ++n;
        }
        return n;
    };
    Step();
    const Picture rimmed = Frame();
    EXPECT_GE(green(rimmed, 540, 580), 2) << "at the left edge";
    EXPECT_GE(green(rimmed, 700, 740), 2) << "at the right edge";
    EXPECT_EQ(green(rimmed, 600, 680), 0) << "not over the box itself";
    outline->SetEnabled(false);
    Step();
    EXPECT_EQ(green(Frame(), 0, 1280), 0);
}

}  // namespace
}  // namespace engine::testing
