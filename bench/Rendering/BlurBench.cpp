#include <benchmark/benchmark.h>

#include <memory>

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

}  // namespace
