#pragma once

#include <memory>
#include <vector>

#include "Core/Behaviour.h"
#include "Core/Math.h"
#include "Rendering/RenderTexture.h"

namespace engine {

template <class T>
class TypeBuilder;

// A view of the scene. Every frame the rendering system renders each enabled camera on an active
// object, by increasing depth; Render() renders one once on demand, enabled or not.
// With a device backend a render draws the scene; headless it fills the target texture with the
// background colour (a camera without a target draws on the screen, which is not kept). Every
// render is recorded by the rendering system.
class Camera : public Behaviour {
public:
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Layers it sees, one bit per layer.
    int cullingMask = -1;
    // Cameras render in increasing depth.
    float depth = 0.0f;
    // Null renders to the screen.
    std::shared_ptr<RenderTexture> targetTexture;
    // The render pipeline's post-processing pass for this camera.
    bool renderPostProcessing = false;

    Camera();
    ~Camera() override;

    // The enabled camera on an active object tagged "MainCamera" (the first made); null when none.
    static Camera* main();

    void Render();
    // Every setting of `other` and its placement (world position and rotation); not its enabled flag.
    void CopyFrom(const Camera& other);

    // The cameras enabled on active objects, in creation order.
    static std::vector<Camera*> allLive();
    static void allLive(std::vector<Camera*>& out);
    // Every camera that exists, enabled or not, on any object, in creation order.
    static const std::vector<Camera*>& all();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Camera>& t);
};

}  // namespace engine
