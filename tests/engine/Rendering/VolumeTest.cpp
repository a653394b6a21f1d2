/*
 * Checks that volume profiles load as assets from JSON files and that a scene text can set up a
 * camera, a light and a volume. The tests write their files into a temporary asset folder first
 * and boot the engine on that folder afterwards, so the loads by bare name can find them. A
 * malformed profile must throw an AssetError, while an absent one gives a null result instead.
 */
#include <gtest/gtest.h>

#include "Core/Asset.h"
#include "Core/SerializeContext.h"
#include "Core/World.h"
#include "Core/WorldBatch.h"
#include "EngineTest.h"
#include "Pictures.h"
#include "Rendering/Camera.h"
#include "Rendering/Light.h"
#include "Rendering/Volume.h"
#include "Scenes/SceneFile.h"

namespace engine::testing {
namespace {

class VolumeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = TempDir("assets");
    }
    std::string root;
};

TEST_F(VolumeTest, ProfilesLoadAsAssetsWithTheirEffects) {
    WriteFile(root + "/Volumes/Party.json",
              R"({"effects": {"Bloom": {"intensity": 2.5, "enabled": true}, "Vignette": {"color": [0, 0, 0, 1]}}})");
    WriteFile(root + "/Volumes/Empty.json", "{}");
    BootWith(root);
    auto party = Assets::Load<VolumeProfile>("Party");
    ASSERT_TRUE(party);
    EXPECT_TRUE(party->Has("Bloom"));
    EXPECT_FALSE(party->Has("Grain"));
    // 2.5 has an exact float form, so the value read can be compared without a tolerance.
    EXPECT_EQ(party->effects()["Bloom"]["intensity"].get<float>(), 2.5f);
    ASSERT_TRUE(Assets::Load<VolumeProfile>("Empty"));
    // An empty JSON object is a valid profile: the "effects" key may be left out, and the result
    // is an empty set rather than a refusal.
    EXPECT_TRUE(Assets::Load<VolumeProfile>("Empty")->effects().empty());
    EXPECT_EQ(Assets::Load<VolumeProfile>("Missing"), nullptr);
}

TEST_F(VolumeTest, BrokenProfilesAreRefused) {
    // The cases break one rule apiece: an extra top-level key, effects given as a list, an effect
    // that is a bare number, a text as parameter, and an array that mixes a number with a text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Extra", R"({"effects": {}, "priority": 1})"},
        {"EffectsList", R"({"effects": ["Bloom"]})"},
        {"EffectNumber", R"({"effects": {"Bloom": 2}})"},
        {"TextParameter", R"({"effects": {"Bloom": {"tint": "red"}}})"},
        {"MixedArray", R"({"effects": {"Bloom": {"tint": [1, "g"]}}})"},
    };
    for (const auto& [name, text] : cases) WriteFile(root + "/Volumes/" + name + ".json", text);
    BootWith(root);
    for (const auto& [name, text] : cases) EXPECT_THROW(Assets::Load<VolumeProfile>(name), AssetError) << name;
}

TEST_F(VolumeTest, CamerasLightsAndVolumesLoadFromSceneFiles) {
    WriteFile(root + "/Volumes/Night.json", R"({"effects": {"Bloom": {"intensity": 1}}})");
    WriteFile(root + "/RenderTextures/Mirror.json", R"({"width": 32, "height": 16})");
    BootWith(root);
    const std::string scene = R"({"objects": [
        {"name": "View", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 50,
            "backgroundColor": [0.5, 0.5, 0.5, 1], "cullingMask": 3, "depth": 1, "targetTexture": "Mirror",
            "renderPostProcessing": true}]},
        {"name": "Lamp", "components": [{"type": "Light", "lightType": 2, "intensity": 3, "range": 4.5,
            "color": [1, 0.5, 0, 1], "enabled": false}]},
        {"name": "Post", "components": [{"type": "Volume", "isGlobal": false, "weight": 0.25, "profile": "Night"}]}
    ]})";
    {
        // The batch lives in its own block so that it ends before the lookups below search the
        // world for the built objects.
        WorldBatch batch(World::Current());
        SceneFile::Build(SceneFile::Parse(scene, "Rendering.json"), "Rendering.json", nullptr);
    }

    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->fieldOfView, 50.0f);
    EXPECT_EQ(camera->cullingMask, 3);
    EXPECT_TRUE(camera->renderPostProcessing);
    ASSERT_TRUE(camera->targetTexture);
    EXPECT_EQ(camera->targetTexture->width(), 32);
    auto* light = GameObject::Find("Lamp")->GetComponent<Light>();
    // The scene text gives the light type as the number 2, which must arrive as the Spot value.
    EXPECT_EQ(light->type, LightType::Spot);
    EXPECT_EQ(light->range, 4.5f);
    EXPECT_FALSE(light->enabled());
    auto* volume = GameObject::Find("Post")->GetComponent<Volume>();
    EXPECT_FALSE(volume->isGlobal);
    EXPECT_EQ(volume->weight, 0.25f);
    // The volume names its profile as a text; the reference made from it must compare equal to a
    // separate load of the same name.
    EXPECT_EQ(volume->profile, Assets::Load<VolumeProfile>("Night"));
}

}  // namespace
}  // namespace engine::testing
