#include <gtest/gtest.h>

#include <limits>
#include <numeric>

#include "EngineTest.h"
#include "Pictures.h"
#include "Rendering/GaussianBlurShader.h"
#include "Rendering/Graphics.h"

namespace engine::testing {
namespace {

const Vector4 kHorizontal(1, 0, 0, 0);
const Vector4 kVertical(0, 1, 0, 0);

class GaussianBlurShaderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        material = std::make_shared<Material>(Shader::Find(GaussianBlurShader::kName));
    }

    std::shared_ptr<RenderTexture> Pass(const std::shared_ptr<Texture>& source, float size, const Vector4& direction) {
        auto out = Target(source->width(), source->height(), source->wrapMode);
        material->SetFloat("_BlurSize", size);
        material->SetVector("_Direction", direction);
        Graphics::Blit(source, out, material);
        return out;
    }

    std::shared_ptr<Material> material;
};

TEST_F(GaussianBlurShaderTest, WeightsAreSymmetricFallOffAndSumToOne) {
    const auto& w = GaussianBlurShader::Weights();
    EXPECT_NEAR(std::accumulate(w.begin(), w.end(), 0.0f), 1.0f, 1e-6f);
    const int r = GaussianBlurShader::kRadius;
    for (int k = 1; k <= r; ++k) {
        EXPECT_FLOAT_EQ(w[r - k], w[r + k]);
        EXPECT_LT(w[r + k], w[r + k - 1]);
    }
}

TEST_F(GaussianBlurShaderTest, AFlatPictureStaysFlat) {
    auto flat = Grey(12, 10, [](int, int) { return 137; });
    for (const Vector4& direction : {kHorizontal, kVertical, Vector4(0.6f, 0.8f, 0, 0)}) {
        for (float size : {0.5f, 1.5f, 3.0f}) {
            auto out = Pass(flat, size, direction);
            for (std::size_t i = 0; i < out->pixels().size(); ++i)
                ASSERT_EQ(out->pixels()[i], flat->pixels()[i]) << "byte " << i << " size " << size;
        }
    }
}

// Black on the low side of a cut across the picture, white on the high side.
TEST_F(GaussianBlurShaderTest, ASharpEdgeSpreadsSymmetricallyAlongTheDirectionOnly) {
    struct Case {
        Vector4 direction;
        float size;
    };
    for (const Case& c :
         {Case{kHorizontal, 1.0f}, Case{kHorizontal, 1.5f}, Case{kVertical, 1.0f}, Case{kVertical, 2.5f}}) {
        const bool across = c.direction.x != 0.0f;
        auto edge = Grey(32, 32, [across](int x, int y) { return (across ? x : y) >= 16 ? 255 : 0; });
        auto out = Pass(edge, c.size, c.direction);
        auto at = [&](int along, int other) { return across ? Level(*out, along, other) : Level(*out, other, along); };
        SCOPED_TRACE(::testing::Message()
                     << "direction " << c.direction.x << "," << c.direction.y << " size " << c.size);
        EXPECT_GT(at(15, 3), 0);
        EXPECT_LT(at(15, 3), 128);
        for (int d = 0; d < 16; ++d) EXPECT_NEAR(at(15 - d, 3) + at(16 + d, 3), 255, 1) << "distance " << d;
        for (int i = 1; i < 32; ++i) EXPECT_LE(at(i - 1, 3), at(i, 3));
        EXPECT_EQ(at(0, 3), 0);
        EXPECT_EQ(at(31, 3), 255);
        for (int other = 0; other < 32; ++other) EXPECT_EQ(at(14, other), at(14, 0)) << "no spread across";
    }
}

TEST_F(GaussianBlurShaderTest, BothPassesKeepTheBrightnessAndSpreadRoundly) {
    auto square = Grey(40, 40, [](int x, int y) { return x >= 16 && x < 24 && y >= 16 && y < 24 ? 255 : 0; });
    auto blurred = Pass(Pass(square, 1.5f, kHorizontal), 1.5f, kVertical);
    long before = 0, after = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            before += Level(*square, x, y);
            after += Level(*blurred, x, y);
        }
    }
    EXPECT_NEAR(static_cast<double>(after), static_cast<double>(before), before * 0.005);
    EXPECT_LT(Level(*blurred, 16, 16), 255) << "the corner softened";
    // The passes store 8-bit values in between, so the transpose may differ by one step.
    for (int a = 0; a < 12; ++a) {
        for (int b = 0; b < 12; ++b) {
            EXPECT_NEAR(Level(*blurred, 20 + a, 20 + b), Level(*blurred, 20 + b, 20 + a), 1);
            EXPECT_NEAR(Level(*blurred, 19 - a, 20 + b), Level(*blurred, 20 + a, 20 + b), 1);
        }
    }
}

TEST_F(GaussianBlurShaderTest, TapsPastAnEdgeReadTheEdgeTexelWhenClamped) {
    for (auto wrap : {TextureWrapMode::Clamp, TextureWrapMode::Repeat}) {
        auto halves = Grey(
            32, 4, [](int x, int) { return x < 16 ? 255 : 0; }, wrap);
        auto out = Pass(halves, 1.5f, kHorizontal);
        if (wrap == TextureWrapMode::Clamp) {
            EXPECT_EQ(Level(*out, 0, 1), 255);
            EXPECT_EQ(Level(*out, 31, 1), 0);
        } else {
            EXPECT_LT(Level(*out, 0, 1), 255) << "a repeating picture blurs across its edge";
            EXPECT_EQ(Level(*out, 0, 1) + Level(*out, 31, 1), 255);
        }
    }
    auto halves = Grey(32, 4, [](int x, int) { return x < 16 ? 255 : 0; });
    auto far = Pass(halves, 1e30f, kHorizontal);
    const float centre = GaussianBlurShader::Weights()[GaussianBlurShader::kRadius];
    EXPECT_NEAR(Level(*far, 20, 1), 255.0f * (1.0f - centre) / 2.0f, 0.51f) << "far taps read the edge texels";
}

TEST_F(GaussianBlurShaderTest, ZeroSizeOrDirectionCopiesTheSource) {
    auto noise = Grey(9, 7, [](int x, int y) { return (x * 37 + y * 91) % 256; });
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (auto [size, direction] : {std::pair{0.0f, kHorizontal}, std::pair{2.0f, Vector4(0.0f)},
                                   std::pair{nan, kHorizontal}, std::pair{1.0f, Vector4(nan, 1, 0, 0)}})
        EXPECT_EQ(Pass(noise, size, direction)->pixels(), noise->pixels()) << size;
}

TEST_F(GaussianBlurShaderTest, ADiagonalDirectionSpreadsAlongTheDiagonal) {
    auto dot = Grey(17, 17, [](int x, int y) { return x == 8 && y == 8 ? 255 : 0; });
    auto out = Pass(dot, 1.0f, Vector4(1, 1, 0, 0));
    const auto& w = GaussianBlurShader::Weights();
    for (int k = -4; k <= 4; ++k) EXPECT_NEAR(Level(*out, 8 + k, 8 + k), 255.0f * w[k + 4], 0.51f) << k;
    EXPECT_EQ(Level(*out, 9, 7), 0);
    EXPECT_EQ(Level(*out, 9, 8), 0);
}

}  // namespace
}  // namespace engine::testing
