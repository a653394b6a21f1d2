/*
 * Checks how cameras are chosen, copied and rendered. The tests create cameras on new objects, run
 * frames with Step or call Render directly, then read the rendering system's journal of renders or
 * the pixels of a target texture. The journal covers the latest frame, while the render count
 * keeps adding up across frames. Pixel checks rely on a camera filling its target with its
 * background colour.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "Pictures.h"
#include "Rendering/Camera.h"
#include "Rendering/RenderingSystem.h"

namespace engine::testing {
namespace {

class CameraTest : public EngineTest {
protected:
    // Creates a new object for each camera, so tests can tag, disable, deactivate or place cameras
    // independently.
    static Camera* Make(const std::string& name, const std::string& tag = "Untagged") {
        GameObject* object = GameObject::Create(name);
        object->tag = tag;
        return object->AddComponent<Camera>();
    }
    static RenderingSystem& System() { return *Systems::Get<RenderingSystem>(); }
    // Lists camera names in the order they were rendered, which is what the depth test compares.
    static std::vector<std::string> Rendered() {
        std::vector<std::string> names;
        for (const auto& render : System().renders()) names.push_back(render.cameraName);
        return names;
    }
};

// A camera must pass three tests at once: the tag, its own enabled flag and an active object.
// Among those that pass, the one created first wins.
TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneOnAnActiveObjectTaggedMainCamera) {
    struct Setup {
        std::string tag;
        bool enabled;
        bool active;
    };
    struct Case {
        std::vector<Setup> cameras;
        // The index into cameras of the expected main camera, or -1 when there should be none.
        int main;
    };
    const std::vector<Case> cases = {
        {{{"MainCamera", true, true}}, 0},
        {{{"Untagged", true, true}}, -1},
        {{{"MainCamera", false, true}}, -1},
        {{{"MainCamera", true, false}}, -1},
        {{{"MainCamera", false, true}, {"Untagged", true, true}, {"MainCamera", true, true}}, 2},
        {{{"MainCamera", true, true}, {"MainCamera", true, true}}, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // A fresh boot for each case removes the cameras of the case before, which could otherwise
        // be picked as the main one.
        BootWith(TestAssets());
        std::vector<Camera*> made;
        for (const Setup& s : cases[i].cameras) {
            Camera* camera = Make("Camera" + std::to_string(made.size()), s.tag);
            camera->SetEnabled(s.enabled);
            camera->gameObject().SetActive(s.active);
            made.push_back(camera);
        }
        EXPECT_EQ(Camera::main(), cases[i].main < 0 ? nullptr : made[cases[i].main]) << "case " << i;
    }
}

// Every setting is given a distinctive value on the source, so one that CopyFrom skipped would
// show up as a difference in the copy.
TEST_F(CameraTest, CopyFromTakesEverySettingAndThePlacementButNotTheEnabledFlag) {
    Camera* source = Make("Source");
    source->backgroundColor = Color(0.1f, 0.2f, 0.3f, 0.4f);
    source->fieldOfView = 75.0f;
    source->nearClipPlane = 0.05f;
    source->farClipPlane = 250.0f;
    source->cullingMask = 0b1011;
    source->depth = -2.0f;
    source->targetTexture = Target(8, 8);
    source->renderPostProcessing = true;
    // The parent at x = 10 makes the source's local position differ from its world position: (-9,
    // 2, 3) against (1, 2, 3). The copy has no parent, so it lands in the right place only if
    // world placement is copied.
    GameObject* rig = GameObject::Create("Rig");
    rig->transform().SetPosition(Vector3(10, 0, 0));
    source->transform().SetParent(&rig->transform());
    source->transform().SetPositionAndRotation(Vector3(1, 2, 3), math::Euler(Vector3(10, 20, 0)));

    Camera* copy = Make("Copy");
    // The source is enabled and the copy is not, so a copied flag would be noticed at the end.
    copy->SetEnabled(false);
    copy->CopyFrom(*source);

    EXPECT_EQ(copy->backgroundColor, source->backgroundColor);
    EXPECT_EQ(copy->fieldOfView, 75.0f);
    EXPECT_EQ(copy->nearClipPlane, 0.05f);
    EXPECT_EQ(copy->farClipPlane, 250.0f);
    EXPECT_EQ(copy->cullingMask, 0b1011);
    EXPECT_EQ(copy->depth, -2.0f);
    // Both cameras share the same texture; no second one is made.
    EXPECT_EQ(copy->targetTexture, source->targetTexture);
    EXPECT_TRUE(copy->renderPostProcessing);
    EXPECT_NEAR(glm::distance(copy->transform().position(), Vector3(1, 2, 3)), 0.0f, 1e-5f);
    // The dot product of two unit quaternions is 1 when they describe the same rotation.
    EXPECT_NEAR(glm::dot(copy->transform().rotation(), source->transform().rotation()), 1.0f, 1e-5f);
    EXPECT_FALSE(copy->enabled());
}

TEST_F(CameraTest, ADisabledCameraRendersOnceOnDemandIntoItsTarget) {
    Camera* camera = Make("Capture");
    camera->SetEnabled(false);
    camera->backgroundColor = Color(0, 1, 0, 0.5f);
    auto target = Target(4, 4);
    target->name = "UI_CapturedRT";
    camera->targetTexture = target;
    Step();
    EXPECT_TRUE(System().renders().empty()) << "a disabled camera is not rendered by the frame";
    // The texture is not created until something renders into it, which is further proof that the
    // frame left this camera alone.
    EXPECT_FALSE(target->IsCreated());

    camera->Render();
    ASSERT_EQ(System().renders().size(), 1u);
    EXPECT_EQ(System().renders()[0].camera.TryGet(), camera);
    EXPECT_EQ(System().renders()[0].target, "UI_CapturedRT");
    // The target keeps 8 bits per channel, so an alpha of 0.5 is 127.5 out of 255 and reads back
    // as 128/255.
    EXPECT_EQ(target->ReadPixel(3, 0), Color(0, 1, 0, 128.0f / 255.0f));
}

TEST_F(CameraTest, EachFrameRendersTheEnabledCamerasOnActiveObjectsByDepth) {
    // Cameras are created in a different order from their depths, so the expected order cannot
    // come from creation. Middle keeps its default depth, which falls between -1 and 5.
    Camera* front = Make("Front");
    front->depth = 5.0f;
    Camera* back = Make("Back");
    back->depth = -1.0f;
    back->renderPostProcessing = true;
    Make("Off")->SetEnabled(false);
    Make("Hidden")->gameObject().SetActive(false);
    Make("Middle");

    Step();
    EXPECT_EQ(Rendered(), (std::vector<std::string>{"Back", "Middle", "Front"}));
    // Back has the lowest depth, so it is the first entry in the journal.
    EXPECT_TRUE(System().renders()[0].postProcessing);
    EXPECT_EQ(System().renders()[0].target, "");
    EXPECT_EQ(System().renderCount(), 3u);

    front->SetEnabled(false);
    Step(2);
    EXPECT_EQ(Rendered(), (std::vector<std::string>{"Back", "Middle"})) << "the journal holds this frame only";
    // Three renders from the first frame plus two cameras over two frames make 3 + 2 * 2 = 7.
    EXPECT_EQ(System().renderCount(), 7u);
}

TEST_F(CameraTest, AnEnabledCameraWithATargetFillsItEveryFrame) {
    Camera* camera = Make("Mirror");
    camera->targetTexture = Target(2, 2);
    camera->backgroundColor = Color(1, 0, 0, 1);
    Step();
    EXPECT_EQ(camera->targetTexture->ReadPixel(0, 0), Color(1, 0, 0, 1));
    // Changing the colour between frames shows that the target is filled again and does not keep
    // its first picture.
    camera->backgroundColor = Color(0, 0, 1, 1);
    Step();
    EXPECT_EQ(camera->targetTexture->ReadPixel(1, 1), Color(0, 0, 1, 1));
}

}  // namespace
}  // namespace engine::testing
