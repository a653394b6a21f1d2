/*
 * Runs a one-shot capture as a coroutine: enabling empties the image and starts the job, which
 * makes the textures, waits for the end of the frame, renders the camera, blurs the picture and
 * hands it to the image. Disabling stops a running job and puts the image's colour back. Render
 * and Blur share three textures, so EnsureTextures must succeed before they run. The textures
 * outlive a disabling when keepRuntimeRTs is set, and destruction lets them go in either case.
 */
#include "Scripts/UI/CaptureBlurOnceOnEnable.h"

#include <algorithm>
#include <string>

#include "Core/GameObject.h"
#include "Core/HideFlags.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Rendering/Graphics.h"
#include "UI/Screen.h"

namespace game {
namespace {

constexpr const char* kType = "CaptureBlurOnceOnEnable";

std::shared_ptr<engine::RenderTexture> MakeTexture(const glm::ivec2& size, const char* name) {
    auto texture = std::make_shared<engine::RenderTexture>(size.x, size.y, 0);
    texture->name = name;
    texture->filterMode = engine::FilterMode::Bilinear;
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    texture->useMipMap = false;
    texture->autoGenerateMips = false;
    texture->Create();
    return texture;
}

// A texture that exists keeps its size; it is only made again on the device when it is not there.
bool Ensure(std::shared_ptr<engine::RenderTexture>& texture, const glm::ivec2& size, const char* name) {
    if (!texture) texture = MakeTexture(size, name);
    // MakeTexture does not look at the result of its own Create, so a failed creation is tried
    // once more here before it is reported.
    return texture->IsCreated() || texture->Create();
}

void Release(std::shared_ptr<engine::RenderTexture>& texture) {
    if (!texture) return;
    if (texture->IsCreated()) texture->Release();
    // With the pointer empty, the next Ensure makes a new texture at the screen size of that time.
    texture.reset();
}

}  // namespace

glm::ivec2 CaptureBlurOnceOnEnable::TextureSizeFor(int screenWidth, int screenHeight, int downsample) {
    // Keeps the division from meeting zero or a negative number. A 1920 by 1080 screen at 2 gives
    // 960 by 540; a side of 20 at 2 gives 10, which is raised to 16.
    const int d = downsample > 1 ? downsample : 1;
    return {std::max(kMinSide, screenWidth / d), std::max(kMinSide, screenHeight / d)};
}

void CaptureBlurOnceOnEnable::Awake() {
    _rawImage = GetComponent<engine::RawImage>();
    if (_rawImage) _originalColor = _rawImage->color;
}

void CaptureBlurOnceOnEnable::OnEnable() {
    // Looks again in case the image was not there yet in Awake.
    if (!_rawImage) _rawImage = GetComponent<engine::RawImage>();
    if (!_rawImage) {
        engine::Debug::LogWarning(std::string(kType) + " on '" + gameObject().name +
                                  "': no raw image on the object; nothing is captured");
        return;
    }
    // Must be read before SetAlpha changes it, since OnDisable restores this value.
    _originalColor = _rawImage->color;
    if (hideUntilReady) SetAlpha(0.0f);
    // Without this, an image that is not hidden would show the previous snapshot until the new one
    // is ready.
    _rawImage->texture = nullptr;
    if (_job) StopCoroutine(_job);
    _job = StartCoroutine(CaptureRoutine());
}

engine::Routine CaptureBlurOnceOnEnable::CaptureRoutine() {
    if (!sourceCamera) sourceCamera = engine::Camera::main();
    if (!sourceCamera || !blurMaterial) {
        engine::Debug::LogWarning(std::string(kType) + " on '" + gameObject().name + "': no " +
                                  (sourceCamera ? "blur material" : "camera") +
                                  " to capture with; the image stays empty");
        _job = {};
        co_return;
    }
    if (!EnsureTextures()) {
        engine::Debug::LogWarning(std::string(kType) + " on '" + gameObject().name +
                                  "': the capture textures cannot be made; the image stays empty");
        _job = {};
        co_return;
    }
    co_await engine::EndOfFrame();
    // Other code runs during the wait and may destroy the camera, which Render uses without a
    // check of its own.
    if (!sourceCamera) {
        engine::Debug::LogWarning(std::string(kType) + " on '" + gameObject().name +
                                  "': the camera went away before the capture; the image stays empty");
        _job = {};
        co_return;
    }
    Render();
    Blur();
    _rawImage->texture = capturedRT;
    // Comes after the texture is set, so the image is not shown empty. The early exits above skip
    // it and leave a hidden image hidden.
    if (hideUntilReady) SetAlpha(readyAlpha);
    _job = {};
}

bool CaptureBlurOnceOnEnable::EnsureTextures() {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // Not a failure: a side of zero or less comes out of TextureSizeFor as 16, and the capture
    // goes on.
    if (width <= 0 || height <= 0) {
        engine::Debug::LogWarning(std::string(kType) + ": the screen has no size; capturing at the smallest size");
    }
    const glm::ivec2 size = TextureSizeFor(width, height, downsample);
    // Each result has its own variable because a chain of && calls would stop at the first failure
    // and leave the later textures unmade.
    const bool captured = Ensure(capturedRT, size, "UI_CapturedRT");
    const bool a = Ensure(tempA, size, "UI_TempA");
    const bool b = Ensure(tempB, size, "UI_TempB");
    return captured && a && b;
}

void CaptureBlurOnceOnEnable::Render() {
    const std::shared_ptr<engine::RenderTexture> previous = engine::RenderTexture::active();
    engine::RenderTexture::SetActive(capturedRT);
    // A kept texture still holds the last blurred picture, which could show through wherever the
    // camera draws nothing.
    engine::Graphics::ClearRenderTarget(true, true, engine::Color(0.0f));
    engine::RenderTexture::SetActive(previous);

    if (!useDedicatedCaptureCamera) {
        // The source camera is only borrowed: its own target is put back so that it goes on
        // drawing where it did before.
        const std::shared_ptr<engine::RenderTexture> target = sourceCamera->targetTexture;
        sourceCamera->targetTexture = capturedRT;
        sourceCamera->Render();
        sourceCamera->targetTexture = target;
        return;
    }
    // Made at the first capture and used again by later ones. It is disabled so that it draws only
    // when Render is called on it.
    if (!_captureCam) {
        engine::GameObject* holder = engine::GameObject::Create("UI_CaptureCamera (Runtime)");
        holder->hideFlags = engine::HideFlags::HideAndDontSave;
        _captureCam = holder->AddComponent<engine::Camera>();
        _captureCam->SetEnabled(false);
    }
    // Copied for each capture, because the source may have changed since the last one. The target
    // is set afterwards so that nothing from the copy can replace it.
    _captureCam->CopyFrom(*sourceCamera);
    _captureCam->targetTexture = capturedRT;
    _captureCam->Render();
    // Drops the helper camera's hold on the texture, so that ReleaseTextures can let it go.
    _captureCam->targetTexture = nullptr;
}

// The passes swing between two textures, as a pass cannot read the one it writes. Each round blurs
// sideways into tempB and then upright back into tempA, so the result is in tempA after any number
// of rounds. One iteration makes four blits in all; zero or fewer copies the capture back
// unblurred.
void CaptureBlurOnceOnEnable::Blur() {
    blurMaterial->SetFloat(BlurSizeID, blurSize);
    engine::Graphics::Blit(capturedRT, tempA);
    for (int i = 0; i < iterations; ++i) {
        blurMaterial->SetVector(DirectionID, engine::Vector4(1.0f, 0.0f, 0.0f, 0.0f));
        engine::Graphics::Blit(tempA, tempB, blurMaterial);
        blurMaterial->SetVector(DirectionID, engine::Vector4(0.0f, 1.0f, 0.0f, 0.0f));
        engine::Graphics::Blit(tempB, tempA, blurMaterial);
    }
    engine::Graphics::Blit(tempA, capturedRT);
}

void CaptureBlurOnceOnEnable::OnDisable() {
    if (_job) {
        StopCoroutine(_job);
        _job = {};
    }
    // Otherwise the next OnEnable would take the changed alpha for the original one.
    if (_rawImage) _rawImage->color = _originalColor;
    if (!keepRuntimeRTs) ReleaseTextures();
}

void CaptureBlurOnceOnEnable::OnDestroy() {
    ReleaseTextures();
    // The helper camera sits on an object of its own, which does not go when this one is
    // destroyed.
    if (_captureCam) engine::Object::Destroy(&_captureCam->gameObject());
}

void CaptureBlurOnceOnEnable::ReleaseTextures() {
    Release(capturedRT);
    Release(tempA);
    Release(tempB);
}

// Uses the image unchecked: both callers run only after OnEnable has found it.
void CaptureBlurOnceOnEnable::SetAlpha(float alpha) {
    engine::Color color = _rawImage->color;
    color.a = alpha;
    _rawImage->color = color;
}

void CaptureBlurOnceOnEnable::Describe(engine::TypeBuilder<CaptureBlurOnceOnEnable>& t) {
    t.Field("sourceCamera", &CaptureBlurOnceOnEnable::sourceCamera);
    t.Field("useDedicatedCaptureCamera", &CaptureBlurOnceOnEnable::useDedicatedCaptureCamera);
    t.Field("blurMaterial", &CaptureBlurOnceOnEnable::blurMaterial);
    t.Field("blurSize", &CaptureBlurOnceOnEnable::blurSize);
    t.Field("iterations", &CaptureBlurOnceOnEnable::iterations);
    t.Field("downsample", &CaptureBlurOnceOnEnable::downsample);
    t.Field("capturedRT", &CaptureBlurOnceOnEnable::capturedRT);
    t.Field("tempA", &CaptureBlurOnceOnEnable::tempA);
    t.Field("tempB", &CaptureBlurOnceOnEnable::tempB);
    t.Field("hideUntilReady", &CaptureBlurOnceOnEnable::hideUntilReady);
    t.Field("readyAlpha", &CaptureBlurOnceOnEnable::readyAlpha);
    t.Field("keepRuntimeRTs", &CaptureBlurOnceOnEnable::keepRuntimeRTs);
}

ENGINE_REGISTER_TYPE(CaptureBlurOnceOnEnable, engine::Behaviour);

}  // namespace game
