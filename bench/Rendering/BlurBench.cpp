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

// The floor: one plain pass of 13 taps along each row of the same picture, eight-bit texels in
// and out as the capture's textures hold them. Channels are interleaved, so a tap k texels away
// is 4k bytes away and the inside of a row is one run of bytes; the six texels at either end
// clamp their taps to the row.
void BM_PlainRowBlur540x1200(benchmark::State& state) {
    constexpr int kWidth = 540, kHeight = 1200, kTaps = 13, kHalf = kTaps / 2, kC = 4;
    constexpr int kStride = kWidth * kC;
    std::array<float, kTaps> weights{};
    float total = 0.0f;
    for (int k = 0; k < kTaps; ++k) total += weights[k] = std::exp(-float((k - kHalf) * (k - kHalf)) / 8.0f);
    for (float& w : weights) w /= total;
    const std::vector<std::uint8_t> in = Noise(kStride * kHeight);
    std::vector<std::uint8_t> out(in.size());
    for (auto _ : state) {
        for (int y = 0; y < kHeight; ++y) {
            const std::uint8_t* src = in.data() + std::size_t(y) * kStride;
            std::uint8_t* dst = out.data() + std::size_t(y) * kStride;
            auto edge = [&](int i) {
                float sum = 0.0f;
                for (int k = 0; k < kTaps; ++k)
                    sum += weights[k] * src[std::clamp(i / kC + k - kHalf, 0, kWidth - 1) * kC + i % kC];
                dst[i] = std::uint8_t(sum + 0.5f);
            };
            for (int i = 0; i < kHalf * kC; ++i) edge(i);
            for (int i = kHalf * kC; i < kStride - kHalf * kC; ++i) {
                float sum = 0.0f;
                for (int k = 0; k < kTaps; ++k) sum += weights[k] * src[i + (k - kHalf) * kC];
                dst[i] = std::uint8_t(sum + 0.5f);
            }
            for (int i = kStride - kHalf * kC; i < kStride; ++i) edge(i);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainRowBlur540x1200)->Unit(benchmark::kMillisecond);

}  // namespace
