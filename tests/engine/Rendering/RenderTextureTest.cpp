/*
 * Follows a render texture through its life: described by size, created with cleared pixels, drawn
 * into as the active target, released, and loaded from a JSON asset. Pixels exist only between
 * creation and release, while the size stays throughout. The active target is state shared by the
 * whole engine, so the tests also check that it ends with its texture and with a new boot.
 */
#include <gtest/gtest.h>

#include "Core/Asset.h"
#include "Core/SerializeContext.h"
#include "EngineTest.h"
#include "Pictures.h"
#include "Rendering/Graphics.h"

namespace engine::testing {
namespace {

class RenderTextureTest : public EngineTest {};

TEST_F(RenderTextureTest, CreateAllocatesTransparentBlackAndReleaseFreesIt) {
    RenderTexture texture(4, 3);
    EXPECT_FALSE(texture.IsCreated());
    EXPECT_TRUE(texture.pixels().empty());

    ASSERT_TRUE(texture.Create());
    EXPECT_TRUE(texture.IsCreated());
    EXPECT_EQ(texture.pixels(), std::vector<std::uint8_t>(4 * 3 * 4, 0));
    // Leaves red behind, so the check after the second creation would notice old pixels coming
    // back.
    texture.Fill(Color(1, 0, 0, 1));

    texture.Release();
    EXPECT_FALSE(texture.IsCreated());
    EXPECT_TRUE(texture.pixels().empty());
    EXPECT_EQ(texture.width(), 4);
    EXPECT_EQ(texture.height(), 3);

    ASSERT_TRUE(texture.Create());
    EXPECT_EQ(texture.ReadPixel(0, 0), Color(0, 0, 0, 0)) << "a new creation starts from transparent black";
}

TEST_F(RenderTextureTest, ATextureWithoutAreaCannotBeCreated) {
    // Zero, negative and one past the largest side: every way a side can be out of range.
    for (auto [w, h] : {std::pair{0, 4}, std::pair{4, -1}, std::pair{RenderTexture::kMaxSide + 1, 1}}) {
        // The captured log is emptied for each size, or the message from the previous one would
        // satisfy the check.
        Debug::ClearCapture();
        RenderTexture texture(w, h);
        EXPECT_FALSE(texture.Create());
        EXPECT_FALSE(texture.IsCreated());
        EXPECT_TRUE(Logged("cannot create a texture"));
    }
}

TEST_F(RenderTextureTest, ClearingDrawsIntoTheActiveTargetOnly) {
    auto a = Target(2, 2);
    auto b = Target(2, 2);
    // Created by hand because it never becomes active; its pixels must exist to show that the
    // clear left them alone.
    b->Create();
    RenderTexture::SetActive(a);
    EXPECT_TRUE(a->IsCreated()) << "an active target exists on the device";
    Graphics::ClearRenderTarget(true, true, Color(0.2f, 0.4f, 0.6f, 0.8f));
    // 0.2 x 255 = 51, the red level of the clear colour.
    EXPECT_EQ(Level(*a, 1, 1), 51);
    EXPECT_EQ(b->ReadPixel(1, 1), Color(0, 0, 0, 0));

    // The second flag governs colour. With it off, the white given here must not arrive.
    Graphics::ClearRenderTarget(true, false, Color(1, 1, 1, 1));
    EXPECT_EQ(Level(*a, 1, 1), 51) << "no colour clear";

    RenderTexture::SetActive(nullptr);
    Graphics::ClearRenderTarget(true, true, Color(1, 1, 1, 1));
    EXPECT_EQ(Level(*a, 0, 0), 51) << "the screen is not kept";
    EXPECT_EQ(b->ReadPixel(0, 0), Color(0, 0, 0, 0));
}

TEST_F(RenderTextureTest, TheActiveTargetNeitherOutlivesItsTextureNorABoot) {
    auto texture = Target(2, 2);
    RenderTexture::SetActive(texture);
    EXPECT_EQ(RenderTexture::active(), texture);
    BootWith(TestAssets());
    // The test still holds the texture here, so the null comes from the boot and not from the
    // texture's end.
    EXPECT_EQ(RenderTexture::active(), nullptr);

    RenderTexture::SetActive(texture);
    // Drops the last owner. Being active does not keep a texture alive, so the active target reads
    // as null and does not dangle.
    texture.reset();
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST_F(RenderTextureTest, RenderTexturesLoadAsAssets) {
    const std::string root = TempDir("assets");
    WriteFile(root + "/RenderTextures/Capture.json",
              R"({"width": 540, "height": 1200, "depth": 0, "filterMode": "Point", "wrapMode": "Clamp"})");
    // Gives only the two required sizes, so the modes must come from the defaults.
    WriteFile(root + "/RenderTextures/Small.json", R"({"width": 16, "height": 16})");
    BootWith(root);
    auto capture = Assets::Load<RenderTexture>("Capture");
    ASSERT_TRUE(capture);
    EXPECT_EQ(capture->width(), 540);
    EXPECT_EQ(capture->height(), 1200);
    EXPECT_EQ(capture->filterMode, FilterMode::Point);
    EXPECT_EQ(capture->wrapMode, TextureWrapMode::Clamp);
    // Loading sets size and modes but allocates nothing; the pixels come with the first use.
    EXPECT_FALSE(capture->IsCreated());
    auto small = Assets::Load<RenderTexture>("Small");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->filterMode, FilterMode::Bilinear);
    EXPECT_EQ(Assets::Load<RenderTexture>("Missing"), nullptr);
}

TEST_F(RenderTextureTest, BrokenRenderTextureFilesAreRefused) {
    const std::string root = TempDir("assets");
    // Each file fails for one reason: a missing, zero or fractional size, an unsupported wrap
    // mode, an unknown key, text that does not parse, or a list where an object belongs.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"NoHeight", R"({"width": 4})"},
        {"Zero", R"({"width": 0, "height": 4})"},
        {"Fraction", R"({"width": 4.5, "height": 4})"},
        {"BadMode", R"({"width": 4, "height": 4, "wrapMode": "Mirror"})"},
        {"Extra", R"({"width": 4, "height": 4, "msaa": 4})"},
        {"NotJson", R"({"width": 4,)"},
        {"Array", R"([4, 4])"},
    };
    for (const auto& [name, text] : cases) WriteFile(root + "/RenderTextures/" + name + ".json", text);
    BootWith(root);
    // Each must throw and not return null, which is the answer for a file that does not exist.
    for (const auto& [name, text] : cases) EXPECT_THROW(Assets::Load<RenderTexture>(name), AssetError) << name;
}

}  // namespace
}  // namespace engine::testing
