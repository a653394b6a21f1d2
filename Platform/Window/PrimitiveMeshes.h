#pragma once

#include <epoxy/gl.h>

#include <array>

#include "Rendering/PrimitiveType.h"

namespace engine {

// The built-in meshes on the device, indexed, with positions at attribute 0 and normals at
// attribute 1; each has its own vertex array, so that a caller binds its per-instance attributes
// there too. Needs a current GL 3.3 core context.
class PrimitiveMeshes {
public:
    static constexpr int kCount = 6;

    PrimitiveMeshes();
    ~PrimitiveMeshes();
    PrimitiveMeshes(const PrimitiveMeshes&) = delete;
    PrimitiveMeshes& operator=(const PrimitiveMeshes&) = delete;

    struct Mesh {
        GLuint vertexArray = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
        // The radius of a sphere around the origin that holds the whole mesh.
        float radius = 0.0f;
    };
    const Mesh& Of(PrimitiveType type) const { return meshes_[std::size_t(type)]; }

private:
    std::array<Mesh, kCount> meshes_;
};

}  // namespace engine
