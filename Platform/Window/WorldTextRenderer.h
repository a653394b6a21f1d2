#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Core/Math.h"
#include "Window/FontAtlas.h"
#include "Window/GlProgram.h"
#include "Window/TextLayout.h"

namespace engine {

class Camera;
class Text;

// Draws the labels that no canvas holds (interact prompts, signs) where their objects stand in the
// 3D view: laid out in their rectangle as a canvas would, one text pixel kMetresPerPixel metres
// times the object's scale, turned to face the camera, hidden behind whatever the scene drew in
// front of them. Runs after the scene into the same target, whose depth it tests and leaves as it
// was. Laid-out text is kept until its label changes.
class WorldTextRenderer {
public:
    static constexpr float kMetresPerPixel = 0.006f;

    explicit WorldTextRenderer(const FontAtlas& font);
    ~WorldTextRenderer();
    WorldTextRenderer(const WorldTextRenderer&) = delete;
    WorldTextRenderer& operator=(const WorldTextRenderer&) = delete;

    void Draw(const Camera& camera, const Matrix4& viewProjection);

private:
    struct Vertex {
        float x, y, z, u, v;
        float r, g, b, a;
    };
    struct CachedText {
        TextLayout layout;
        std::uint64_t usedIn = 0;
    };

    void FindWorldLabels();
    void Add(const Text& text, const Vector3& right, const Vector3& up);

    const FontAtlas& font_;
    GlProgram program_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    std::uint64_t frame_ = 0;
    // The enabled labels outside every canvas, and what they were found under.
    std::vector<Text*> texts_;
    std::array<std::uint64_t, 3> foundAt_{};
    bool found_ = false;
    std::vector<Vertex> vertices_;
    std::unordered_map<const Text*, CachedText> layouts_;
    TextLayout::Input input_;
};

}  // namespace engine
