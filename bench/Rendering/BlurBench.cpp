#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Rendering/GaussianBlurShader.h"
#include "Rendering/Graphics.h"

namespace {

using engine::Graphics;
using engine::RenderTexture;
using engine::Vector4;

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
        captured->Fill(engine::Color(0.2f, 0.5f, 0.8f, 1.0f));
        blur->SetFloat("_BlurSize", 1.5f);
    }
};

// One capture's blur with the default settings (blur size 1.5, one pair of passes): a copy in,
// a horizontal and a vertical pass, a copy out.
void BM_CaptureBlur540x1200(benchmark::State& state) {
    Capture c;
    for (auto _ : state) {
        Graphics::Blit(c.captured, c.tempA);
        c.blur->SetVector("_Direction", Vector4(1, 0, 0, 0));
        Graphics::Blit(c.tempA, c.tempB, c.blur);
        c.blur->SetVector("_Direction", Vector4(0, 1, 0, 0));
        Graphics::Blit(c.tempB, c.tempA, c.blur);
        Graphics::Blit(c.tempA, c.captured);
        benchmark::DoNotOptimize(c.captured->pixels().data());
    }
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

// The floor: a plain single pass of 13 taps along each row of the same image, clamped at the
// edges, eight-bit texels in and out, the four channels of a texel summed together.
void BM_PlainRowBlur540x1200(benchmark::State& state) {
    using Texel = float __attribute__((vector_size(16)));
    constexpr int kWidth = 540, kHeight = 1200, kTaps = 13, kHalf = kTaps / 2;
    std::array<float, kTaps> weights{};
    for (int k = 0; k < kTaps; ++k) weights[k] = 1.0f / kTaps;
    const std::vector<std::uint8_t> in(std::size_t(kWidth) * kHeight * 4, 128);
    std::vector<std::uint8_t> out(in.size());
    for (auto _ : state) {
        for (int y = 0; y < kHeight; ++y) {
            const std::uint8_t* row = in.data() + std::size_t(y) * kWidth * 4;
            std::uint8_t* target = out.data() + std::size_t(y) * kWidth * 4;
            for (int x = 0; x < kWidth; ++x) {
                Texel sum = {0.0f, 0.0f, 0.0f, 0.0f};
                for (int k = 0; k < kTaps; ++k) {
                    const std::uint8_t* t = row + std::clamp(x + k - kHalf, 0, kWidth - 1) * 4;
                    sum += weights[k] * Texel{float(t[0]), float(t[1]), float(t[2]), float(t[3])};
                }
                for (int c = 0; c < 4; ++c) target[x * 4 + c] = std::uint8_t(sum[c] + 0.5f);
            }
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainRowBlur540x1200)->Unit(benchmark::kMillisecond);

}  // namespace
