/*
 * Checks the blur shader by drawing generated pictures through it on the test device and reading
 * the stored bytes back. The fixture holds one blur material, and its pass helper sets size and
 * direction on it, then blits into a fresh target of the source's size. Exact results are judged
 * against a slow double-precision blur written here, the rest against properties a symmetric
 * kernel must have, such as kept brightness and mirrored edges. A full blur is two passes, the
 * output of the horizontal one being the source of the vertical one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

#include "EngineTest.h"
#include "Pictures.h"
#include "Rendering/GaussianBlurShader.h"
#include "Rendering/Graphics.h"
#include "Rendering/Texture2D.h"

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

    // The material keeps its values between blits, so both properties are set on every call and no
    // pass inherits them from the one before. The target takes the source's size, which makes the
    // scale 1, and its wrap mode, so the result can serve as the source of a second pass.
    std::shared_ptr<RenderTexture> Pass(const std::shared_ptr<Texture>& source, float size, const Vector4& direction) {
        auto out = Target(source->width(), source->height(), source->wrapMode);
        material->SetFloat("_BlurSize", size);
        material->SetVector("_Direction", direction);
        Graphics::Blit(source, out, material);
        return out;
    }

    std::shared_ptr<Material> material;
};

// Bytes of every channel apart, alpha too, so a pass that mixes channels or rows shows.
std::shared_ptr<Texture2D> Noise(int width, int height, TextureWrapMode wrap, FilterMode filter) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * Texture::kChannels);
    std::uint32_t state = 7u;
    for (std::uint8_t& b : bytes) {
        // A linear congruential step from a fixed seed, so every run sees the same picture. The
        // unsigned arithmetic wraps modulo 2^32, which is well defined.
        state = state * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat after very short
        // periods; the lowest one merely alternates.
        b = static_cast<std::uint8_t>(state >> 24);
    }
    auto texture = Texture2D::FromPixels(width, height, bytes);
    texture->wrapMode = wrap;
    texture->filterMode = filter;
    return texture;
}

// The blur written as plainly as possible: for every destination texel and channel, nine taps
// along the axis at the destination's centre mapped onto the source, each sampled by the
// source's filter and wrap modes, in double precision. Only the blurred axis may change size.
// Rows are in storage order; the kernel is symmetric, so which way the axis runs does not matter.
std::vector<std::uint8_t> ReferencePass(const Texture& source, int width, int height, float size, bool across) {
    const int sourceLength = across ? source.width() : source.height();
    const int length = across ? width : height;
    // Source texels per destination texel: 1 for an unstretched pass, about 2.03 for 61 texels
    // drawn into 30. The other axis is indexed directly, so its size must equal the source's.
    const double scale = static_cast<double>(sourceLength) / length;
    const auto& weights = GaussianBlurShader::Weights();
    const int r = GaussianBlurShader::kRadius;
    // Brings a tap index into the source. The remainder keeps the sign of the dividend, so Repeat
    // adds the length before taking it again: in a length of 5, -1 becomes 4. Clamp turns the same
    // -1 into 0.
    auto address = [&](long i) {
        if (source.wrapMode == TextureWrapMode::Repeat)
            return static_cast<int>(((i % sourceLength) + sourceLength) % sourceLength);
        return static_cast<int>(std::clamp<long>(i, 0, sourceLength - 1));
    };
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * Texture::kChannels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int along = across ? x : y;
            auto byte = [&](int i, int c) {
                const int sx = across ? i : x, sy = across ? y : i;
                return static_cast<double>(
                    source.pixels()[(static_cast<std::size_t>(sy) * source.width() + sx) * 4 + c]);
            };
            for (int c = 0; c < Texture::kChannels; ++c) {
                double sum = 0.0;
                for (int k = -r; k <= r; ++k) {
                    // Texel centres lie at halves, hence the shift by 0.5 before and after
                    // scaling. The tap offset is added after scaling, so it counts source texels:
                    // at scale 1, texel 10 with size 1.5 puts tap 1 at 11.5, while at scale 2,
                    // texel 0 has its middle tap at 0.5, between texels 0 and 1.
                    const double at = (along + 0.5) * scale - 0.5 + k * static_cast<double>(size);
                    double sample = 0.0;
                    if (source.filterMode == FilterMode::Point) {
                        // Adding 0.5 and flooring sends ties upwards, so -0.5 picks texel 0, where
                        // lround alone would round away from zero to -1. Here lround only converts
                        // a value that is already whole.
                        sample = byte(address(std::lround(std::floor(at + 0.5))), c);
                    } else {
                        // Floor, not truncation, keeps the fraction in 0..1 on the negative side:
                        // -0.25 gives texel -1 with fraction 0.75. Each neighbour is addressed on
                        // its own, so at a repeating seam the two come from opposite ends of the
                        // picture.
                        const double low = std::floor(at);
                        const double f = at - low;
                        sample = (1.0 - f) * byte(address(static_cast<long>(low)), c) +
                                 f * byte(address(static_cast<long>(low) + 1), c);
                    }
                    sum += weights[k + r] * sample;
                }
                // Clamping comes before rounding so that the value still fits a byte: 255 plus 0.5
                // floors to 255. Halves round up.
                out[(static_cast<std::size_t>(y) * width + x) * 4 + c] =
                    static_cast<std::uint8_t>(std::floor(std::clamp(sum, 0.0, 255.0) + 0.5));
            }
        }
    }
    return out;
}

TEST_F(GaussianBlurShaderTest, WeightsAreSymmetricFallOffAndSumToOne) {
    const auto& w = GaussianBlurShader::Weights();
    // The start value must be a float; an integer 0 would make the running sum an integer and cut
    // off every fraction.
    EXPECT_NEAR(std::accumulate(w.begin(), w.end(), 0.0f), 1.0f, 1e-6f);
    const int r = GaussianBlurShader::kRadius;
    for (int k = 1; k <= r; ++k) {
        EXPECT_FLOAT_EQ(w[r - k], w[r + k]);
        // Strictly falling on the right side is enough, because the line before ties the left side
        // to it.
        EXPECT_LT(w[r + k], w[r + k - 1]);
    }
}

TEST_F(GaussianBlurShaderTest, AFlatPictureStaysFlat) {
    // Any weights that sum to one give 137 back, wherever the taps land. The comparison is exact
    // and covers the opaque alpha as well; the slanted direction puts taps between texels on both
    // axes.
    auto flat = Grey(12, 10, [](int, int) { return 137; });
    for (const Vector4& direction : {kHorizontal, kVertical, Vector4(0.6f, 0.8f, 0, 0)}) {
        for (float size : {0.5f, 1.5f, 3.0f}) {
            auto out = Pass(flat, size, direction);
            for (std::size_t i = 0; i < out->pixels().size(); ++i)
                ASSERT_EQ(out->pixels()[i], flat->pixels()[i]) << "byte " << i << " size " << size;
        }
    }
}

// The inside of a picture goes through a faster blend than its edges and than stretched passes;
// every texel of every kind of pass stays within one step of the plain blur.
TEST_F(GaussianBlurShaderTest, EveryPassMatchesAPlainBlurWithinOneStep) {
    struct Case {
        int width, height;
        int targetWidth, targetHeight;
        float size;
        bool across;
        TextureWrapMode wrap;
        FilterMode filter;
    };
    // Four taps to a side at size 1.5 reach 6 texels, so the 61 x 37 pictures have both an inside
    // and edges, while in the 5 x 3 ones every texel has taps past both ends. The last two cases
    // shrink the blurred axis alone, as the reference requires.
    const Case cases[] = {
        {61, 37, 61, 37, 1.5f, true, TextureWrapMode::Clamp, FilterMode::Bilinear},
        {61, 37, 61, 37, 1.5f, false, TextureWrapMode::Clamp, FilterMode::Bilinear},
        {61, 37, 61, 37, 2.5f, true, TextureWrapMode::Repeat, FilterMode::Bilinear},
        {61, 37, 61, 37, 0.7f, false, TextureWrapMode::Repeat, FilterMode::Bilinear},
        {61, 37, 61, 37, 1.3f, true, TextureWrapMode::Clamp, FilterMode::Point},
        {61, 37, 61, 37, 1.0f, false, TextureWrapMode::Clamp, FilterMode::Point},
        {5, 3, 5, 3, 1.5f, true, TextureWrapMode::Clamp, FilterMode::Bilinear},
        {5, 3, 5, 3, 1.5f, false, TextureWrapMode::Repeat, FilterMode::Bilinear},
        {61, 37, 30, 37, 1.5f, true, TextureWrapMode::Clamp, FilterMode::Bilinear},
        {61, 37, 61, 18, 1.5f, false, TextureWrapMode::Repeat, FilterMode::Bilinear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << " to " << c.targetWidth << " x "
                                          << c.targetHeight << (c.across ? " across" : " down") << " size " << c.size
                                          << (c.wrap == TextureWrapMode::Repeat ? " repeat" : " clamp")
                                          << (c.filter == FilterMode::Point ? " point" : " bilinear"));
        auto source = Noise(c.width, c.height, c.wrap, c.filter);
        auto out = Target(c.targetWidth, c.targetHeight, c.wrap);
        material->SetFloat("_BlurSize", c.size);
        material->SetVector("_Direction", c.across ? kHorizontal : kVertical);
        Graphics::Blit(source, out, material);
        const auto expected = ReferencePass(*source, c.targetWidth, c.targetHeight, c.size, c.across);
        ASSERT_EQ(out->pixels().size(), expected.size());
        // Only the largest difference is kept, so a failing case names one texel and channel
        // instead of printing thousands of lines.
        int worst = 0;
        std::size_t at = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // Both bytes are promoted to int before the subtraction, so the difference can be
            // negative and needs the absolute value.
            const int off = std::abs(out->pixels()[i] - expected[i]);
            if (off > worst) worst = off, at = i;
        }
        EXPECT_LE(worst, 1) << "texel " << at / 4 << " channel " << at % 4;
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
        // The cut lies between texels 15 and 16, so 15 - d and 16 + d are mirror images and their
        // levels must add up to 255.
        auto edge = Grey(32, 32, [across](int x, int y) { return (across ? x : y) >= 16 ? 255 : 0; });
        auto out = Pass(edge, c.size, c.direction);
        auto at = [&](int along, int other) { return across ? Level(*out, along, other) : Level(*out, other, along); };
        SCOPED_TRACE(::testing::Message()
                     << "direction " << c.direction.x << "," << c.direction.y << " size " << c.size);
        EXPECT_GT(at(15, 3), 0);
        // Texel 15 is black and gets light only from the taps on its right, whose weights sum to
        // less than half because the centre tap stays dark.
        EXPECT_LT(at(15, 3), 128);
        for (int d = 0; d < 16; ++d) EXPECT_NEAR(at(15 - d, 3) + at(16 + d, 3), 255, 1) << "distance " << d;
        for (int i = 1; i < 32; ++i) EXPECT_LE(at(i - 1, 3), at(i, 3));
        // The widest reach here is 4 x 2.5 = 10 texels, so texel 0 sees nothing beyond texel 10
        // and texel 31 nothing below 21. Both ends must keep their level exactly.
        EXPECT_EQ(at(0, 3), 0);
        EXPECT_EQ(at(31, 3), 255);
        for (int other = 0; other < 32; ++other) EXPECT_EQ(at(14, other), at(14, 0)) << "no spread across";
    }
}

TEST_F(GaussianBlurShaderTest, BothPassesKeepTheBrightnessAndSpreadRoundly) {
    // The square covers 16 to 23 and each pass reaches 6 texels, so light gets no further than 10
    // to 29. None is lost at the border, which is why the total can be compared.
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
            // Columns 19 - a and 20 + a mirror each other about the middle of the square.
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
            // Under Repeat, the taps left of texel 0 wrap round to the black end and those right
            // of texel 31 to the white one, so the two levels complement each other.
            EXPECT_EQ(Level(*out, 0, 1) + Level(*out, 31, 1), 255);
        }
    }
    auto halves = Grey(32, 4, [](int x, int) { return x < 16 ? 255 : 0; });
    // Such offsets do not fit an integer, so the expected level depends on positions being bounded
    // before they become texel indices.
    auto far = Pass(halves, 1e30f, kHorizontal);
    const float centre = GaussianBlurShader::Weights()[GaussianBlurShader::kRadius];
    // Texel 20 is black, so its centre tap adds nothing. The left taps all end on white texel 0
    // and the right ones on black texel 31, which leaves half of the weight outside the centre.
    // The tolerance is the half step of 8-bit rounding.
    EXPECT_NEAR(Level(*far, 20, 1), 255.0f * (1.0f - centre) / 2.0f, 0.51f) << "far taps read the edge texels";
}

TEST_F(GaussianBlurShaderTest, ZeroSizeOrDirectionCopiesTheSource) {
    auto noise = Grey(9, 7, [](int x, int y) { return (x * 37 + y * 91) % 256; });
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN in the size or in the direction counts as no blur, just like zero; otherwise it would
    // spread into every tap position.
    for (auto [size, direction] : {std::pair{0.0f, kHorizontal}, std::pair{2.0f, Vector4(0.0f)},
                                   std::pair{nan, kHorizontal}, std::pair{1.0f, Vector4(nan, 1, 0, 0)}})
        EXPECT_EQ(Pass(noise, size, direction)->pixels(), noise->pixels()) << size;
}

TEST_F(GaussianBlurShaderTest, ADiagonalDirectionSpreadsAlongTheDiagonal) {
    auto dot = Grey(17, 17, [](int x, int y) { return x == 8 && y == 8 ? 255 : 0; });
    // The direction is used at its given length, not normalised: size 1 moves each tap one whole
    // texel on both axes, so tap k lands exactly on (8 + k, 8 + k). With unit length the taps
    // would fall between texels and light up (9, 8) too.
    auto out = Pass(dot, 1.0f, Vector4(1, 1, 0, 0));
    const auto& w = GaussianBlurShader::Weights();
    for (int k = -4; k <= 4; ++k) EXPECT_NEAR(Level(*out, 8 + k, 8 + k), 255.0f * w[k + 4], 0.51f) << k;
    EXPECT_EQ(Level(*out, 9, 7), 0);
    EXPECT_EQ(Level(*out, 9, 8), 0);
}

}  // namespace
}  // namespace engine::testing
