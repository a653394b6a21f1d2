#pragma once

#include <memory>

#include "Core/Behaviour.h"
#include "Core/Math.h"
#include "Core/Ref.h"
#include "Core/Routine.h"
#include "Rendering/Camera.h"
#include "Rendering/Material.h"
#include "Rendering/RenderTexture.h"
#include "UI/RawImage.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// Each time it is enabled, shows in the raw image on its object a blurred snapshot of what a
// camera sees: at the end of that frame the camera renders once into an off-screen texture,
// which a two-pass separable blur softens. Nothing runs per frame.
class CaptureBlurOnceOnEnable : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> sourceCamera;
    bool useDedicatedCaptureCamera = true;
    std::shared_ptr<engine::Material> blurMaterial;
    float blurSize = 1.5f;
    int iterations = 1;
    int downsample = 2;
    std::shared_ptr<engine::RenderTexture> capturedRT;
    std::shared_ptr<engine::RenderTexture> tempA;
    std::shared_ptr<engine::RenderTexture> tempB;
    bool hideUntilReady = true;
    float readyAlpha = 1.0f;
    bool keepRuntimeRTs = true;

    // The size of every texture made for a screen: the screen divided by `downsample` (1 when it
    // is not above 1), truncated, and never below 16 on either side.
    static glm::ivec2 TextureSizeFor(int screenWidth, int screenHeight, int downsample);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<CaptureBlurOnceOnEnable>& t);

private:
    engine::Routine CaptureRoutine();
    bool EnsureTextures();
    void Render();
    void Blur();
    void ReleaseTextures();
    void SetAlpha(float alpha);

    engine::Ref<engine::RawImage> _rawImage;
    engine::Ref<engine::Camera> _captureCam;
    engine::Color _originalColor{1.0f};
    engine::RoutineHandle _job;

    static inline const int BlurSizeID = engine::Shader::PropertyToID("_BlurSize");
    static inline const int DirectionID = engine::Shader::PropertyToID("_Direction");
    static constexpr int kMinSide = 16;
};

}  // namespace game
