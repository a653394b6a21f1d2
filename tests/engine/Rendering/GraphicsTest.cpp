/*
 * Exercises blits from texture to texture on the test device: plain copies, stretched copies and
 * draws through a material, with the blur shader standing for any shader that reads neighbouring
 * texels. Sources are small generated pictures, and results are read back from the target as bytes
 * or levels. The remaining tests pin the edge cases: a target that is its own source, null
 * arguments, a material without a shader and a source that was never created.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "Pictures.h"
#include "Rendering/GaussianBlurShader.h"
#include "Rendering/Graphics.h"

namespace engine::testing {
namespace {

class GraphicsTest : public EngineTest {
protected:
    // The direction is left at the shader's default, which is horizontal, unless a test sets it.
    static std::shared_ptr<Material> Blur(float size) {
        auto material = std::make_shared<Material>(Shader::Find(GaussianBlurShader::kName));
        material->SetFloat("_BlurSize", size);
        return material;
    }
};

TEST_F(GraphicsTest, APlainBlitCopiesEveryByteAndCreatesTheDestination) {
    auto noise = Grey(13, 5, [](int x, int y) { return (x * 53 + y * 17) % 256; });
    auto target = Target(13, 5);
    Graphics::Blit(noise, target);
    EXPECT_TRUE(target->IsCreated());
    EXPECT_EQ(target->pixels(), noise->pixels());

    auto again = Target(13, 5);
    Graphics::Blit(target, again);
    EXPECT_EQ(again->pixels(), noise->pixels()) << "render textures copy the same way";
}

TEST_F(GraphicsTest, AStretchingBlitFiltersWithTheSourcesMode) {
    struct Case {
        FilterMode filter;
        std::vector<int> levels;
    };
    // The four destination centres map to -0.25, 0.25, 0.75 and 1.25 in the source. Bilinear gives
    // 0, 63.75, 191.25 and 255 before rounding, the outer two clamped to the edge; Point picks
    // texels 0, 0, 1 and 1.
    for (const Case& c : {Case{FilterMode::Bilinear, {0, 64, 191, 255}}, Case{FilterMode::Point, {0, 0, 255, 255}}}) {
        auto two = Grey(2, 1, [](int x, int) { return x * 255; });
        two->filterMode = c.filter;
        auto four = Target(4, 1);
        Graphics::Blit(two, four);
        for (int x = 0; x < 4; ++x) EXPECT_EQ(Level(*four, x, 0), c.levels[x]) << x;
    }
}

TEST_F(GraphicsTest, ABlitThroughAMaterialRunsItsShader) {
    auto edge = Grey(16, 4, [](int x, int) { return x >= 8 ? 255 : 0; });
    auto plain = Target(16, 4);
    auto blurred = Target(16, 4);
    Graphics::Blit(edge, plain);
    Graphics::Blit(edge, blurred, Blur(1.0f));
    // Texel 7 is the last black one before the edge, so only a shader that reads its neighbours
    // can brighten it.
    EXPECT_EQ(Level(*plain, 7, 0), 0);
    EXPECT_GT(Level(*blurred, 7, 0), 0);
}

TEST_F(GraphicsTest, ABlitMaySampleTheTextureItDrawsInto) {
    auto noise = Grey(24, 20, [](int x, int y) { return (x * 53 + y * 97) % 256; });
    for (const Vector4& direction : {Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0), Vector4(1, 1, 0, 0)}) {
        auto blur = Blur(1.5f);
        blur->SetVector("_Direction", direction);
        auto separate = Target(24, 20);
        Graphics::Blit(noise, separate, blur);
        auto same = Target(24, 20);
        Graphics::Blit(noise, same);
        // Source and target are one texture, and the result must equal the separate draw byte for
        // byte. That holds only if no tap reads a texel this draw has already written, whichever
        // way the taps run.
        Graphics::Blit(same, same, blur);
        EXPECT_EQ(same->pixels(), separate->pixels()) << direction.x << "," << direction.y;
    }
}

TEST_F(GraphicsTest, ABlitWithNothingToDrawLogsAndLeavesTheDestination) {
    auto picture = Grey(4, 4, [](int, int) { return 200; });
    auto target = Target(4, 4);
    target->Fill(Color(0, 0, 1, 1));
    const auto before = target->pixels();

    Graphics::Blit(picture, target, std::make_shared<Material>(nullptr));
    EXPECT_TRUE(Logged("has no shader"));
    Graphics::Blit(nullptr, target);
    EXPECT_TRUE(Logged("source texture is null"));
    EXPECT_EQ(target->pixels(), before);
    // A null destination is accepted with and without a material. There is nothing to read back,
    // so these calls only have to return.
    Graphics::Blit(picture, nullptr);
    Graphics::Blit(picture, nullptr, Blur(1.0f));
}

TEST_F(GraphicsTest, ARenderTextureNotCreatedReadsAsTransparentBlack) {
    auto unused = Target(4, 4);
    auto target = Target(4, 4);
    // White beforehand, so that the transparent black found later must come from the blit.
    target->Fill(Color(1, 1, 1, 1));
    Graphics::Blit(unused, target);
    // Sampling a texture creates it, even when it is only the source.
    EXPECT_TRUE(unused->IsCreated());
    EXPECT_EQ(target->ReadPixel(2, 2), Color(0, 0, 0, 0));
}

}  // namespace
}  // namespace engine::testing
