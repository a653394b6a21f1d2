#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "Core/Math.h"
#include "Rendering/PrimitiveType.h"
#include "Window/GlProgram.h"
#include "Window/PrimitiveMeshes.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class Outline;

// Draws what a camera sees into the bound target: every mesh renderer in its material, a glowing
// bulb at each point and spot light that shines, lit by the ambient dark, the guest's own faint
// lantern and up to kMaxLights lights of the camera's layers, fogged towards the background colour
// and dithered so that slow falloffs show no steps. Colliders and trigger volumes are physics and
// are not drawn. An enabled outline on an object (not a canvas's) rims its meshes and its
// children's in the outline's colour and width. Opaque meshes go in one instanced draw per mesh, once for depth and
// once lit, so each pixel is lit once; see-through ones follow, far to near.
class SceneRenderer {
public:
    static constexpr int kMaxLights = 8;

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Leaves the target's depth as the scene drew it, for what is drawn into the scene after it.
    // `height` is the target's, in pixels.
    void Draw(const Camera& camera, float aspect, int height);
    // The camera's projection times its view, as the last Draw used it.
    const Matrix4& viewProjection() const { return viewProjection_; }

    // What the last Draw sent to the device.
    struct Counts {
        int drawn = 0;
        int culled = 0;
        int drawCalls = 0;
    };
    const Counts& counts() const { return counts_; }

private:
    struct Instance {
        Matrix4 model;
        Color color;
        Color emission;
        glm::mat3 normal;
    };
    struct Item {
        Instance instance;
        PrimitiveType mesh;
        float distance;
    };

    void Gather(const Camera& camera);
    void GatherOutlines(const Camera& camera);
    void Collect(const Matrix4& model, PrimitiveType mesh, const Color& color, const Color& emission);
    void SetLights(const Camera& camera);
    void Upload();
    void DrawRun(PrimitiveType mesh, std::size_t first, std::size_t count);

    GlProgram program_;
    GlProgram depthProgram_;
    PrimitiveMeshes meshes_;
    GLuint instanceBuffer_ = 0;
    Matrix4 viewProjection_{1.0f};
    Vector3 eye_{0.0f};
    int height_ = 1;
    Vector4 planes_[6];
    Counts counts_;
    // Kept between frames so that a frame's pass allocates nothing once it has grown.
    std::vector<MeshRenderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<Item> opaque_;
    std::vector<Item> clear_;
    std::vector<Outline*> outlines_;
    std::vector<Item> hulls_;
    std::vector<Instance> uploaded_;
    std::size_t firstOf_[PrimitiveMeshes::kCount + 1] = {};
};

}  // namespace engine
