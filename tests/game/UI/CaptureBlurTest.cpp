/*
 * Checks that enabling a capture component takes one picture of the scene, blurs it and hands it
 * to a raw image, and what disabling or destroying it leaves behind. The fixture builds a camera,
 * a canvas image and a disabled capture whose material draws through a recording shader. Tests
 * change settings, enable the capture and then step frames, because the picture arrives at the end
 * of a frame and not inside SetEnabled. Render journals gathered after each step show which camera
 * drew into the capture texture and how often. The last test goes through the pause menu.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ControllerFixture.h"
#include "Core/GameObject.h"
#include "Core/HideFlags.h"
#include "Core/System.h"
#include "EngineTest.h"
#include "Rendering/Camera.h"
#include "Rendering/GaussianBlurShader.h"
#include "Rendering/Material.h"
#include "Rendering/RenderTexture.h"
#include "Rendering/RenderingSystem.h"
#include "Scripts/UI/CaptureBlurOnceOnEnable.h"
#include "Scripts/UI/pauseManager.h"
#include "UI/Canvas.h"
#include "UI/RawImage.h"
#include "UI/Screen.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector4;

// The real blur, noting the direction and size of every pass it draws.
class RecordingBlur : public engine::Shader {
public:
    RecordingBlur() : Shader("Test/RecordingBlur") {}
    // Both values are read at the moment of the pass, so the two lists keep the order of the
    // passes and share an index. The real blur still draws afterwards, which lets a test read
    // sensible pixels from the result.
    void Draw(const engine::Texture& source, engine::RenderTexture& destination,
              const engine::Material& material) const override {
        directions.push_back(material.GetVector("_Direction"));
        sizes.push_back(material.GetFloat("_BlurSize"));
        blur.Draw(source, destination, material);
    }
    // Mutable because Draw is const but has to append to them.
    mutable std::vector<Vector4> directions;
    mutable std::vector<float> sizes;

private:
    engine::GaussianBlurShader blur;
};

// The camera draws nothing but this flat colour, and a blur of a flat colour gives the same colour
// back, so a test can expect blue near 0.6 after any number of passes.
const Color kScene{0.2f, 0.4f, 0.6f, 1.0f};
// The alpha of 0.8 is neither the hidden 0 nor the ready 1, so a restored colour can't be mistaken
// for either.
const Color kTint{0.5f, 0.5f, 0.5f, 0.8f};
const Vector4 kX{1, 0, 0, 0};
const Vector4 kY{0, 1, 0, 0};

// A main camera looking at the scene, and a raw image on a canvas that carries the capture,
// made disabled so each test sets it up before the first enable.
class CaptureBlurTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* eye = GameObject::Create("Camera");
        eye->tag = "MainCamera";
        // Away from the origin, so a capture camera left at a default position would fail the
        // position check.
        eye->transform().SetPosition({1.0f, 2.0f, 3.0f});
        camera = eye->AddComponent<engine::Camera>();
        camera->backgroundColor = kScene;
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        holder = GameObject::Create("Background", &canvas->transform());
        image = holder->AddComponent<engine::RawImage>();
        image->color = kTint;
        capture = holder->AddComponent<CaptureBlurOnceOnEnable>();
        capture->SetEnabled(false);
        // The material shares ownership of the recorder with the fixture, which is how the tests
        // can read the passes afterwards.
        capture->blurMaterial = std::make_shared<engine::Material>(recorder);
    }
    // Renders that the capture made since boot, by camera name.
    static int CaptureRenders(const std::string& camera) {
        // Counts from the last renders.clear(). The target's name separates the capture from the
        // camera's ordinary renders, which matters when the source camera does both.
        int n = 0;
        for (const auto& render : renders)
            if (render.cameraName == camera && render.target == "UI_CapturedRT") ++n;
        return n;
    }
    // Steps frames, keeping every frame's render journal.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Step();
            auto* system = engine::Systems::Get<engine::RenderingSystem>();
            // Copied after each single step, so a count covers the whole span of frames and a
            // capture repeated in a later one would show.
            for (const auto& render : system->renders()) renders.push_back(render);
        }
    }
    float Alpha() const { return image->color.a; }

    std::shared_ptr<RecordingBlur> recorder = std::make_shared<RecordingBlur>();
    engine::Camera* camera = nullptr;
    GameObject* holder = nullptr;
    engine::RawImage* image = nullptr;
    CaptureBlurOnceOnEnable* capture = nullptr;
    // Static, so entries outlive the test that gathered them: a test that counts renders must
    // clear the list first.
    static inline std::vector<engine::RenderingSystem::CameraRender> renders;
};

TEST(CaptureBlurSizeTest, TexturesAreTheScreenOverTheDownsampleAndNeverBelowSixteen) {
    // A downsample below 1 counts as 1, division drops the remainder (1081 / 2 gives 540), and
    // each side is raised to 16 on its own: 20 x 40 over 4 would be 5 x 10 and becomes 16 x 16. A
    // screen of size zero still yields a usable texture.
    const struct {
        int width, height, downsample, expectedWidth, expectedHeight;
    } cases[] = {
        {1080, 2400, 2, 540, 1200},   {1080, 2400, 1, 1080, 2400}, {1080, 2400, 0, 1080, 2400},
        {1080, 2400, -3, 1080, 2400}, {1081, 1921, 2, 540, 960},   {1080, 2400, 4, 270, 600},
        {20, 40, 4, 16, 16},          {0, 0, 2, 16, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " / " << c.downsample);
        const glm::ivec2 size = CaptureBlurOnceOnEnable::TextureSizeFor(c.width, c.height, c.downsample);
        EXPECT_EQ(size.x, c.expectedWidth);
        EXPECT_EQ(size.y, c.expectedHeight);
    }
}

TEST_F(CaptureBlurTest, OneCaptureAtTheEndOfTheFrameBlurredInPassPairsAndShown) {
    renders.clear();
    engine::Screen::SetResolution(1080, 2400);
    capture->iterations = 2;
    capture->blurSize = 2.5f;
    // Enabling acts at once on the image, emptying and hiding it, while the capture itself waits
    // for the frame stepped below.
    capture->SetEnabled(true);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "hidden until ready";
    EXPECT_EQ(image->texture, nullptr);
    Frames(1);
    ASSERT_TRUE(capture->capturedRT);
    EXPECT_EQ(image->texture, capture->capturedRT);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(image->color.r, kTint.r) << "only the alpha changes";
    for (const auto& texture : {capture->capturedRT, capture->tempA, capture->tempB}) {
        EXPECT_EQ(texture->width(), 540);
        EXPECT_EQ(texture->height(), 1200);
        EXPECT_EQ(texture->filterMode, engine::FilterMode::Bilinear);
        EXPECT_EQ(texture->wrapMode, engine::TextureWrapMode::Clamp);
    }
    EXPECT_EQ(capture->tempA->name, "UI_TempA");
    // Two iterations make two pairs, each across and then down, hence four passes in this order.
    EXPECT_EQ(recorder->directions, (std::vector<Vector4>{kX, kY, kX, kY}));
    EXPECT_EQ(recorder->sizes, (std::vector<float>(4, 2.5f)));
    // The middle of the 540 x 1200 texture, far from edges where clamping could matter.
    const Color shown = capture->capturedRT->ReadPixel(270, 600);
    EXPECT_NEAR(shown.b, kScene.b, 0.01f) << "the camera's picture, blurred";

    // The capture goes through a hidden copy of the main camera, placed where it is.
    EXPECT_EQ(capture->sourceCamera.TryGet(), camera);
    GameObject* copy = nullptr;
    // Passing true takes in cameras that a plain search could skip; the copy is the one that isn't
    // the fixture's.
    for (auto* c : GameObject::FindObjectsOfType<engine::Camera>(true))
        if (c != camera) copy = &c->gameObject();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "UI_CaptureCamera (Runtime)");
    EXPECT_EQ(copy->hideFlags, engine::HideFlags::HideAndDontSave);
    // The copy stays disabled and gives up its target after use, so it takes no part in the
    // ordinary rendering of later frames.
    EXPECT_FALSE(copy->GetComponent<engine::Camera>()->enabled());
    EXPECT_EQ(copy->GetComponent<engine::Camera>()->targetTexture, nullptr);
    EXPECT_EQ(copy->transform().position(), camera->transform().position());

    // The journal already holds the frame of the capture, so a total of one after ten more frames
    // means none of them captured again.
    Frames(10);
    EXPECT_EQ(CaptureRenders("UI_CaptureCamera (Runtime)"), 1) << "once per enable, never per frame";
    EXPECT_EQ(recorder->directions.size(), 4u);
}

TEST_F(CaptureBlurTest, NoPassShowsTheUnblurredCaptureAndTheSourceCameraCanRenderItself) {
    renders.clear();
    capture->iterations = 0;
    capture->useDedicatedCaptureCamera = false;
    capture->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(recorder->directions.empty());
    EXPECT_EQ(image->texture, capture->capturedRT);
    // The camera also renders normally in this frame, but that render has another target and isn't
    // counted.
    EXPECT_EQ(CaptureRenders("Camera"), 1);
    EXPECT_EQ(camera->targetTexture, nullptr) << "its own target comes back";
    EXPECT_EQ(GameObject::FindObjectsOfType<engine::Camera>(true).size(), 1u);
}

TEST_F(CaptureBlurTest, DisablingBeforeTheEndOfTheFrameCapturesNothingAndRestoresTheColour) {
    renders.clear();
    capture->SetEnabled(true);
    // The enable has already hidden the image by now, so the disable must both cancel the pending
    // capture and put back the alpha of 0.8.
    capture->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(CaptureRenders("UI_CaptureCamera (Runtime)"), 0);
    EXPECT_EQ(image->texture, nullptr);
    EXPECT_EQ(image->color, kTint);
}

TEST_F(CaptureBlurTest, ALaterCaptureReusesTheTexturesAtTheirFirstSize) {
    capture->SetEnabled(true);
    Frames(1);
    // Holding the pointer lets the later comparisons prove that it is the same texture object and
    // not a new one of equal size.
    const auto first = capture->capturedRT;
    EXPECT_EQ(first->width(), engine::Screen::width() / 2);
    capture->SetEnabled(false);
    EXPECT_EQ(image->texture, first) << "disabling keeps the picture";
    // A fresh texture would be 200 wide at this resolution. The one in use keeps half the default
    // width, since the size is worked out when the textures are made and not on each enable.
    engine::Screen::SetResolution(400, 300);
    capture->SetEnabled(true);
    EXPECT_EQ(image->texture, nullptr) << "each enable starts empty";
    Frames(1);
    EXPECT_EQ(capture->capturedRT, first);
    EXPECT_EQ(capture->capturedRT->width(), engine::Screen::kDefaultWidth / 2);
    EXPECT_EQ(image->texture, first);
}

TEST_F(CaptureBlurTest, WithoutHidingTheImageKeepsItsColourAndShowsNoTextureUntilTheCapture) {
    capture->hideUntilReady = false;
    // A ready alpha unlike the tint's 0.8 shows that it goes unused when hiding is off: the colour
    // is the same before and after the capture.
    capture->readyAlpha = 0.3f;
    capture->SetEnabled(true);
    EXPECT_EQ(image->color, kTint);
    EXPECT_EQ(image->texture, nullptr);
    Frames(1);
    EXPECT_EQ(image->color, kTint);
    EXPECT_EQ(image->texture, capture->capturedRT);
}

TEST_F(CaptureBlurTest, WithoutACameraOrAMaterialItSaysSoAndTheImageStaysEmptyAndHidden) {
    const struct {
        const char* name;
        bool camera;
        bool material;
        const char* logged;
    } cases[] = {
        {"no camera", false, true, "no camera to capture with"},
        {"no material", true, false, "no blur material to capture with"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Run again for each case, so that the second one starts with a new camera, image and
        // capture instead of what the first left.
        SetUp();
        // Destroyed immediately, because a deferred destroy could leave the camera to be found by
        // the enable that follows.
        if (!c.camera) engine::Object::DestroyImmediate(&camera->gameObject());
        if (!c.material) capture->blurMaterial = nullptr;
        capture->SetEnabled(true);
        Frames(2);
        EXPECT_TRUE(Logged(c.logged));
        EXPECT_EQ(image->texture, nullptr);
        EXPECT_FLOAT_EQ(Alpha(), 0.0f);
        // The original colour comes back even though no capture was ever made.
        capture->SetEnabled(false);
        EXPECT_EQ(image->color, kTint);
    }
}

TEST_F(CaptureBlurTest, TexturesGoWhenDisabledIfNotKeptAndAlwaysWhenDestroyedWithTheCamera) {
    capture->keepRuntimeRTs = false;
    capture->SetEnabled(true);
    Frames(1);
    // A weak pointer adds no owner, so lock() succeeds below because the image still refers to the
    // texture. Releasing frees its contents while the object itself lives on.
    const std::weak_ptr<engine::RenderTexture> made = capture->capturedRT;
    capture->SetEnabled(false);
    EXPECT_FALSE(capture->capturedRT);
    EXPECT_FALSE(capture->tempA);
    EXPECT_FALSE(capture->tempB);
    EXPECT_FALSE(made.lock()->IsCreated()) << "the image still holds it, released";

    capture->keepRuntimeRTs = true;
    capture->SetEnabled(true);
    Frames(1);
    const auto kept = capture->capturedRT;
    // Destroy takes effect later, so a frame has to pass before the checks. The pointer in kept
    // lets the texture be examined once its component is gone, and shows that keepRuntimeRTs
    // doesn't outlast the component.
    engine::Object::Destroy(holder);
    Frames(1);
    EXPECT_FALSE(kept->IsCreated());
    EXPECT_EQ(GameObject::FindObjectsOfType<engine::Camera>(true).size(), 1u) << "the capture camera went too";
}

TEST_F(CaptureBlurTest, WithoutARawImageNothingRuns) {
    GameObject* bare = GameObject::Create("Bare");
    auto* alone = bare->AddComponent<CaptureBlurOnceOnEnable>();
    // Sharing the fixture's material means a pass drawn by this component would land in the same
    // recorder. The fixture's own capture stays disabled.
    alone->blurMaterial = capture->blurMaterial;
    Frames(2);
    EXPECT_TRUE(Logged("CaptureBlurOnceOnEnable on 'Bare': no raw image on the object"));
    EXPECT_TRUE(recorder->directions.empty());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class PauseBackgroundTest : public ControllerFixture {};

// The capture component comes with the Controller template; the test adds just a camera for it to
// find. Opening the menu must empty the image first, then fill it one frame later.
TEST_F(PauseBackgroundTest, EveryOpeningOfThePauseMenuShowsAFreshBlurredCaptureOfTheNight) {
    GameObject* eye = GameObject::Create("Camera");
    eye->tag = "MainCamera";
    eye->AddComponent<engine::Camera>()->backgroundColor = kScene;
    GameObject* controller = PlaceController();
    Step(2);
    auto& background = Part<engine::RawImage>(*controller, "PauseMenu/Panel/BlurredBackground");
    auto& menu = Part<pauseManager>(*controller, "PauseMenu");
    menu.Pause();
    EXPECT_EQ(background.texture, nullptr);
    Step();
    ASSERT_NE(background.texture, nullptr) << "captured at the end of the frame, time stopped or not";
    EXPECT_EQ(background.texture->width(), engine::Screen::width() / 2);
    EXPECT_FLOAT_EQ(background.color.a, 1.0f);
    const auto first = background.texture;
    menu.Resume();
    // Red goes from 0.2 to 1, so reading 1 from the unchanged texture pointer proves its contents
    // were drawn anew for the second opening.
    eye->GetComponent<engine::Camera>()->backgroundColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    menu.Pause();
    Step();
    EXPECT_EQ(background.texture, first) << "the same texture, captured again";
    EXPECT_NEAR(background.texture->ReadPixel(10, 10).r, 1.0f, 0.01f);
}

}  // namespace
}  // namespace game
