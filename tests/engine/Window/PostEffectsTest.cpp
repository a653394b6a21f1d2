// The post-processing stack on small scenes made in code: each effect changes the picture the way
// it should, and none applies with the camera's post-processing off.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Core/GameObject.h"
#include "EngineTest.h"
#include "Rendering/Camera.h"
#include "Rendering/Light.h"
#include "Rendering/MeshRenderer.h"
#include "Rendering/Volume.h"
#include "Rendering/VolumeProfile.h"
#include "Window/PostProcess.h"
#include "WindowTest.h"

namespace engine::testing {
namespace {

// A global volume holding `effects`, an object of effect objects as profiles write them.
Volume* Look(const std::string& effects, float weight = 1.0f) {
    // Each call adds another volume and leaves earlier ones on, so a test that wants one look at a
    // time must disable the returned volume before the next call.
    auto* volume = GameObject::Create("Look")->AddComponent<Volume>();
    volume->weight = weight;
    // `effects` has to be a whole JSON object with its braces, as it is pasted in as the value of
    // "effects".
    volume->profile = VolumeProfile::FromJson(Json::parse(R"({"effects": )" + effects + "}"), "look.json");
    return volume;
}

// Old wood, faded wallpaper and bed linen, as the hotel's materials are.
const Color kLinen{0.55f, 0.50f, 0.45f, 1.0f};
// Dim on purpose: its strongest channel is 0.30, and the bloom test counts on the door staying
// under a threshold of 0.4.
const Color kDoorWood{0.30f, 0.17f, 0.09f, 1.0f};
// Its channels differ, so it has a clear hue to turn: about 18 degrees, from 60 * (0.36 - 0.30) /
// (0.50 - 0.30).
const Color kWallpaper{0.50f, 0.36f, 0.30f, 1.0f};

// The mesh is one metre wide unscaled, so the scale is the size in metres.
void Box(const std::string& name, const Vector3& position, const Vector3& size, const Color& color) {
    GameObject* box = GameObject::Create(name);
    box->transform().SetPosition(position);
    box->transform().SetLocalScale(size);
    box->AddComponent<MeshRenderer>()->color = color;
}

// Needs no window, since it reads the blended numbers and draws nothing.
class VolumeBlendTest : public EngineTest {};

TEST_F(VolumeBlendTest, EachEffectBlendsByWeightAndAnAbsentOneAddsNothing) {
    Look(R"({"Bloom": {"intensity": 2, "threshold": 0.5, "tint": [1, 0, 0, 1]},
             "ColorAdjustments": {"hueShift": 20}, "FilmGrain": {"intensity": 0.4}})",
         0.5f);
    Look(R"({"ChromaticAberration": {"intensity": 0.3}, "ColorAdjustments": {"hueShift": 10}})");
    Look(R"({"Bloom": {"intensity": 100}, "FilmGrain": {"intensity": 1}})")->SetEnabled(false);
    // The first volume counts half: bloom goes from 0 towards 2 and stops at 1, the threshold from
    // 0.9 towards 0.5 at 0.7, the tint's green from 1 towards 0 at 0.5. The disabled third volume
    // would push bloom and grain far off if it counted.
    const PostProcess::Grade g = PostProcess::FromVolumes();
    EXPECT_FLOAT_EQ(g.bloomIntensity, 1.0f);
    EXPECT_FLOAT_EQ(g.bloomThreshold, 0.7f) << "halfway from the default 0.9";
    EXPECT_FLOAT_EQ(g.bloomTint.g, 0.5f);
    // Hue shifts add up: 20 at half weight plus 10 at full weight. A blend in which the later
    // volume replaced the earlier would give 10.
    EXPECT_FLOAT_EQ(g.hueShift, 20.0f);
    EXPECT_FLOAT_EQ(g.grain, 0.2f);
    EXPECT_FLOAT_EQ(g.aberration, 0.3f);

    // The volumes above are still on, and these values go past the top of the range, so both
    // results must stop at 1.
    Look(R"({"FilmGrain": {"intensity": 3}, "ChromaticAberration": {"intensity": 2}})");
    const PostProcess::Grade over = PostProcess::FromVolumes();
    EXPECT_FLOAT_EQ(over.grain, 1.0f);
    EXPECT_FLOAT_EQ(over.aberration, 1.0f);
}

// The eye at the origin looking along +z through a 60 degree lens; the frame's centre is (640, 360),
// rows from the bottom.
class PostEffectsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked about
        // here before the scene is built.
        if (IsSkipped()) return;
        GameObject* eye = GameObject::Create("Eye");
        eye->tag = "MainCamera";
        camera_ = eye->AddComponent<Camera>();
        camera_->renderPostProcessing = true;
    }

    // Steps before reading, so two calls in a row give two different frames; the grain test relies
    // on that.
    static Picture Shot() {
        Step();
        return Frame();
    }

    // Thin pale posts across the whole view, so that edges lie at the centre and at the sides, lit
    // from behind the eye.
    static void Posts() {
        // Gives 21 posts. Halves are exact in a float, so the last one at 5.0 is not lost to
        // rounding.
        for (float x = -5.0f; x <= 5.0f; x += 0.5f) Box("Bed", {x, 0, 4}, {0.2f, 10, 0.2f}, kLinen);
        auto* light = GameObject::Create("Lamp")->AddComponent<Light>();
        light->transform().SetPosition({0, 0, -1});
        light->intensity = 2.0f;
    }

    Camera* camera_ = nullptr;
};

TEST_F(PostEffectsTest, BloomGlowsAroundABrightBoxButNotOverADarkFrame) {
    Box("Door", {0, 0, 9}, {30, 30, 0.2f}, kDoorWood);
    Volume* bloom = Look(R"({"Bloom": {"intensity": 3, "threshold": 0.4}})");
    bloom->SetEnabled(false);
    const Picture dark = Shot();
    bloom->SetEnabled(true);
    // With bloom on, a frame wholly under the threshold must look the same as with it off.
    EXPECT_LT(Shot().ChangedShare(dark), 0.001f) << "nothing on the dim door reaches the threshold";

    // A light's bulb, a small glowing ball, at the centre.
    GameObject::Create("Lamp")->AddComponent<Light>()->transform().SetPosition({0, 0, 4});
    // The same scene is shot without and with bloom, so the difference is the glow and not the
    // bulb itself.
    bloom->SetEnabled(false);
    const Picture plain = Shot();
    bloom->SetEnabled(true);
    const Picture glowing = Shot();
    // The two 26 pixel wide patches end and start 18 pixels from the centre column: 596 to 622 and
    // 658 to 684.
    for (int x : {640 - 44, 640 + 18}) {
        EXPECT_GT(glowing.MeanLuma(x, 350, 26, 20), plain.MeanLuma(x, 350, 26, 20) + 10.0) << "beside it at " << x;
    }
    EXPECT_LT(glowing.MeanLuma(0, 0, 200, 120), plain.MeanLuma(0, 0, 200, 120) + 2.0) << "a corner far from it";
}

TEST_F(PostEffectsTest, GrainChangesEveryFrameOfAStillSceneUnlessItsIntensityIsZero) {
    Box("Wall", {0, 0, 3}, {30, 30, 0.2f}, kWallpaper);
    struct Case {
        float intensity;
        float lowest;
        float highest;
    };
    // Weaker grain need only change fewer pixels. At intensity 0 both bounds are 0, so two frames
    // must match.
    for (const Case& c : std::vector<Case>{{1.0f, 0.3f, 1.0f}, {0.25f, 0.05f, 1.0f}, {0.0f, 0.0f, 0.0f}}) {
        Volume* grain = Look(R"({"FilmGrain": {"intensity": )" + std::to_string(c.intensity) + "}}");
        const Picture first = Shot();
        const float changed = Shot().ChangedShare(first);
        EXPECT_GE(changed, c.lowest) << c.intensity;
        EXPECT_LE(changed, c.highest) << c.intensity;
        // Left on, this volume would add its grain to the next case, and the last case could not
        // be still.
        grain->SetEnabled(false);
    }
}

TEST_F(PostEffectsTest, AberrationPartsTheChannelsAtTheEdgesMoreThanAtTheCentre) {
    Posts();
    const Picture plain = Shot();
    Look(R"({"ChromaticAberration": {"intensity": 1}})");
    const Picture parted = Shot();
    // The three patches are equally wide: columns 576 to 704 around the centre, 0 to 128 and 1152
    // to 1280 at the sides.
    auto spread = [](const Picture& p, int x) { return p.ChannelSpread(x, 260, 128, 200); };
    // Linen has more red than blue already, so the plain picture's spread is taken off to leave
    // what the effect adds.
    const double centre = spread(parted, 576) - spread(plain, 576);
    const double left = spread(parted, 0) - spread(plain, 0);
    const double right = spread(parted, 1152) - spread(plain, 1152);
    EXPECT_LT(centre, 1.0);
    EXPECT_GT(left, 8.0);
    EXPECT_GT(right, 8.0);
}

TEST_F(PostEffectsTest, HueShiftTurnsAColourByItsDegrees) {
    Box("Wall", {0, 0, 3}, {30, 30, 0.2f}, kWallpaper);
    const float before = Shot().Hue(640, 360);
    for (float shift : {120.0f, -90.0f, 200.0f}) {
        Volume* look = Look(R"({"ColorAdjustments": {"hueShift": )" + std::to_string(shift) + "}}");
        // Adding 720 keeps the difference positive before fmod. From hue 18, a shift of -90 gives
        // 288, and 288 - 18 + 720 = 990 leaves 270, which is also what -90 + 360 gives.
        const float turned = std::fmod(Shot().Hue(640, 360) - before + 720.0f, 360.0f);
        EXPECT_NEAR(turned, std::fmod(shift + 360.0f, 360.0f), 4.0f) << shift;
        look->SetEnabled(false);
    }
}

TEST_F(PostEffectsTest, WithPostProcessingOffNoEffectApplies) {
    Posts();
    GameObject::Create("Lamp")->AddComponent<Light>()->transform().SetPosition({0, 0, 3});
    camera_->renderPostProcessing = false;
    const Picture untouched = Shot();
    Look(R"({"ColorAdjustments": {"postExposure": 0.3, "saturation": 45, "hueShift": 18},
             "Bloom": {"intensity": 2.4, "threshold": 0.7, "tint": [1.0, 0.55, 0.85, 1]},
             "ChromaticAberration": {"intensity": 0.5}, "FilmGrain": {"intensity": 0.5},
             "Vignette": {"intensity": 0.2, "smoothness": 0.6, "color": [0.25, 0, 0.3, 1]}})");
    // Exactly zero, with grain in the look: a single effect leaking through would change some
    // pixels.
    EXPECT_EQ(Shot().ChangedShare(untouched), 0.0f);
    camera_->renderPostProcessing = true;
    // The same volume must show once the switch is on, or the check above would also pass with a
    // look that does nothing.
    EXPECT_GT(Shot().ChangedShare(untouched), 0.3f) << "the look is there to switch off";
}

}  // namespace
}  // namespace engine::testing
