#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "Rendering/GaussianBlurShader.h"
#include "Rendering/Graphics.h"
#include "Support/AllocationCounter.h"

namespace {

using engine::Graphics;
using engine::RenderTexture;
using engine::Vector4;

// Bytes that change from texel to texel, so no pass meets a flat picture.
std::vector<std::uint8_t> Noise(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::uint32_t state = 12345u;
    for (std::uint8_t& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = std::uint8_t(state >> 24);
    }
    return bytes;
}

// The blurred capture's textures: half of a 1080 x 2400 screen, clamped and bilinear.
std::shared_ptr<RenderTexture> CaptureTexture() {
    auto texture = std::make_shared<RenderTexture>(540, 1200);
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    texture->filterMode = engine::FilterMode::Bilinear;
    texture->Create();
    return texture;
}

struct Capture {
    std::shared_ptr<RenderTexture> captured = CaptureTexture();
    std::shared_ptr<RenderTexture> tempA = CaptureTexture();
    std::shared_ptr<RenderTexture> tempB = CaptureTexture();
    std::shared_ptr<engine::Material> blur =
        std::make_shared<engine::Material>(engine::Shader::Find(engine::GaussianBlurShader::kName));

    Capture() {
        captured->Store(Noise(captured->byteCount()));
        blur->SetFloat("_BlurSize", 1.5f);
    }
};

// One capture's blur with the default settings (blur size 1.5, one pair of passes): a copy in,
// a horizontal and a vertical pass, a copy out.
// Floor: BM_FixedPointBlur540x1200.
// Goal: at most 1.3 times the floor, nothing allocated.
void BM_CaptureBlur540x1200(benchmark::State& state) {
    Capture c;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::AllocationCounter::count();
        Graphics::Blit(c.captured, c.tempA);
        c.blur->SetVector("_Direction", Vector4(1, 0, 0, 0));
        Graphics::Blit(c.tempA, c.tempB, c.blur);
        c.blur->SetVector("_Direction", Vector4(0, 1, 0, 0));
        Graphics::Blit(c.tempB, c.tempA, c.blur);
        Graphics::Blit(c.tempA, c.captured);
        allocations += bench::AllocationCounter::count() - before;
        benchmark::DoNotOptimize(c.captured->pixels().data());
    }
    state.counters["allocations/capture"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_CaptureBlur540x1200)->Unit(benchmark::kMillisecond);

void BM_BlurPass540x1200(benchmark::State& state) {
    Capture c;
    c.blur->SetVector("_Direction", state.range(0) ? Vector4(0, 1, 0, 0) : Vector4(1, 0, 0, 0));
    for (auto _ : state) {
        Graphics::Blit(c.captured, c.tempB, c.blur);
        benchmark::DoNotOptimize(c.tempB->pixels().data());
    }
}
BENCHMARK(BM_BlurPass540x1200)->Arg(0)->Arg(1)->ArgName("vertical")->Unit(benchmark::kMillisecond);

// The blur's taps at blur size 1.5 spread bilinearly over whole texels: offset -kReach..kReach,
// each weight in 1/32768 as the shader's fixed-point passes take it.
constexpr float kBlurSize = 1.5f;
constexpr int kReach = 6;
std::array<std::uint16_t, 2 * kReach + 1> FixedWeights() {
    const auto& gauss = engine::GaussianBlurShader::Weights();
    std::array<std::uint16_t, 2 * kReach + 1> fixed{};
    for (int o = -kReach; o <= kReach; ++o) {
        float w = 0.0f;
        for (int k = -engine::GaussianBlurShader::kRadius; k <= engine::GaussianBlurShader::kRadius; ++k)
            w += gauss[std::size_t(k) + std::size_t(engine::GaussianBlurShader::kRadius)] *
                 std::max(0.0f, 1.0f - std::abs(float(k) * kBlurSize - float(o)));
        fixed[std::size_t(o) + std::size_t(kReach)] = std::uint16_t(std::lround(w * 32768.0f));
    }
    return fixed;
}

// A channel at the top of 16 bits times a weight, the high half kept; the sum counts 1/128 steps.
inline std::uint16_t Scaled(std::uint8_t value, std::uint16_t weight) {
    return std::uint16_t((std::uint32_t(std::uint16_t(value << 8)) * weight) >> 16);
}

inline std::uint8_t Level(std::uint16_t sum) { return std::uint8_t(std::min<int>((sum + 64) >> 7, 255)); }

// A call of its own that GCC does not copy with constant arguments: in such a copy it gave up the
// loops' vector lanes. Clang has no such attribute and needs none.
#if defined(__clang__)
#define PLAIN_CALL [[gnu::noinline]]
#else
#define PLAIN_CALL [[gnu::noipa]]
#endif

// sums = the sum of the taps' bytes at their weights, for `count` bytes: four taps a sweep, so the
// sums are read and written a quarter as often. Kept a call of its own so that its pointers stay
// restrict-qualified and the loops run in vector lanes.
PLAIN_CALL void SumTaps(const std::uint8_t* const* taps, const std::uint16_t* weights, std::size_t count, std::size_t n,
                        std::uint16_t* __restrict sums) {
    std::fill(sums, sums + count, std::uint16_t{0});
    std::size_t k = 0;
    for (; k + 4 <= n; k += 4) {
        const std::uint8_t* __restrict a = taps[k];
        const std::uint8_t* __restrict b = taps[k + 1];
        const std::uint8_t* __restrict c = taps[k + 2];
        const std::uint8_t* __restrict d = taps[k + 3];
        const std::uint16_t wa = weights[k], wb = weights[k + 1], wc = weights[k + 2], wd = weights[k + 3];
        for (std::size_t i = 0; i < count; ++i)
            sums[i] =
                std::uint16_t(sums[i] + Scaled(a[i], wa) + Scaled(b[i], wb) + Scaled(c[i], wc) + Scaled(d[i], wd));
    }
    for (; k < n; ++k) {
        const std::uint8_t* __restrict a = taps[k];
        const std::uint16_t wa = weights[k];
        for (std::size_t i = 0; i < count; ++i) sums[i] = std::uint16_t(sums[i] + Scaled(a[i], wa));
    }
}

PLAIN_CALL void StoreLevels(const std::uint16_t* __restrict sums, std::size_t count, std::uint8_t* __restrict out) {
    for (std::size_t i = 0; i < count; ++i) out[i] = Level(sums[i]);
}

// The floor: the capture's four steps written plainly in the shader's own arithmetic: a copy in,
// a pass of the 13 taps along every row and one down every column in 16-bit fixed point, over a
// whole row at a time, the texels near the edges clamped; a copy out.
void BM_FixedPointBlur540x1200(benchmark::State& state) {
    constexpr int kWidth = 540, kHeight = 1200, kC = 4, kTaps = 2 * kReach + 1;
    constexpr std::size_t kStride = std::size_t(kWidth) * kC;
    constexpr std::size_t kInside = kStride - 2 * kReach * kC;
    const auto weights = FixedWeights();
    const std::vector<std::uint8_t> picture = Noise(kStride * kHeight);
    std::vector<std::uint8_t> a(picture.size()), b(picture.size()), out(picture.size());
    std::vector<std::uint16_t> sums(kStride);
    std::array<const std::uint8_t*, kTaps> taps{};
    for (auto _ : state) {
        std::copy(picture.begin(), picture.end(), a.begin());
        for (int y = 0; y < kHeight; ++y) {
            const std::uint8_t* src = a.data() + std::size_t(y) * kStride;
            std::uint8_t* dst = b.data() + std::size_t(y) * kStride;
            for (int k = 0; k < kTaps; ++k) taps[std::size_t(k)] = src + k * kC;
            SumTaps(taps.data(), weights.data(), kInside, taps.size(), sums.data());
            StoreLevels(sums.data(), kInside, dst + kReach * kC);
            for (int x : {0, 1, 2, 3, 4, 5, kWidth - 6, kWidth - 5, kWidth - 4, kWidth - 3, kWidth - 2, kWidth - 1}) {
                for (int c = 0; c < kC; ++c) {
                    std::uint16_t sum = 0;
                    for (int k = 0; k < kTaps; ++k)
                        sum = std::uint16_t(sum + Scaled(src[std::clamp(x + k - kReach, 0, kWidth - 1) * kC + c],
                                                         weights[std::size_t(k)]));
                    dst[x * kC + c] = Level(sum);
                }
            }
        }
        for (int y = 0; y < kHeight; ++y) {
            for (int k = 0; k < kTaps; ++k)
                taps[std::size_t(k)] = b.data() + std::size_t(std::clamp(y + k - kReach, 0, kHeight - 1)) * kStride;
            SumTaps(taps.data(), weights.data(), kStride, taps.size(), sums.data());
            StoreLevels(sums.data(), kStride, a.data() + std::size_t(y) * kStride);
        }
        std::copy(a.begin(), a.end(), out.begin());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FixedPointBlur540x1200)->Unit(benchmark::kMillisecond);

}  // namespace
