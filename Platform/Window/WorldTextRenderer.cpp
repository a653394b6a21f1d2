/*
 * Builds camera-facing quads for the labels outside every canvas and draws them all in one call.
 * Draw has FindWorldLabels refresh the list when needed, then passes each label this camera shows
 * to Add, which appends its glyphs to the shared vertex list. Vertices are rebuilt on every Draw,
 * while layouts stay from one Draw to the next for as long as their labels are used.
 */
#include "Window/WorldTextRenderer.h"

#include <glm/gtc/type_ptr.hpp>

#include "Core/GameObject.h"
#include "Rendering/Camera.h"
#include "UI/Canvas.h"
#include "UI/RectTransform.h"
#include "UI/Text.h"

namespace engine {
namespace {

// Positions arrive in world space, already scaled and turned by Add, so no model matrix is needed.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
uniform sampler2D uFont;
void main() { outColor = texture(uFont, vUv) * vColor; }
)";

}  // namespace

WorldTextRenderer::WorldTextRenderer(const FontAtlas& font) : font_(font), program_(kVertex, kFragment, "world text") {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    // Offsets and stride follow Vertex: position at byte 0, texture coordinates at 12, colour at
    // 20, 36 bytes in all. A change to Vertex must be made here and in the shader's inputs too.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
}

WorldTextRenderer::~WorldTextRenderer() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void WorldTextRenderer::Draw(const Camera& camera, const Matrix4& viewProjection) {
    ++frame_;
    vertices_.clear();
    if (program_.valid() && font_.valid()) {
        // One pair of axes serves all labels, so they lie parallel to the view plane rather than
        // each turning towards the camera's position.
        const Vector3 right = camera.transform().right();
        const Vector3 up = camera.transform().up();
        FindWorldLabels();
        for (const Text* text : texts_) {
            if (text->text.empty() || text->color.a <= 0.0f) continue;
            // Bit n of the mask stands for layer n: a mask of 32 shows layer 5 and hides the
            // others.
            if (!((camera.cullingMask >> text->gameObject().layer) & 1)) continue;
            Add(*text, right, up);
        }
    }
    // Runs before the early return, so layouts go even when nothing is drawn. The keys are only
    // compared as pointers, never followed, so an entry may outlive its label until here.
    std::erase_if(layouts_, [&](const auto& entry) { return entry.second.usedIn != frame_; });
    if (vertices_.empty()) return;
    glEnable(GL_DEPTH_TEST);
    // Glyph quads are tested against the scene's depth but write none; otherwise their transparent
    // parts would hide text drawn behind them later.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(program_.Uniform("uFont"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font_.texture());
    glBindVertexArray(vertexArray_);
    // A vertex array does not remember this binding, which glBufferData writes through.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// Found again only when a label is enabled or disabled, an object gets another parent or a canvas
// is made or deleted; a label that is deleted is disabled first.
void WorldTextRenderer::FindWorldLabels() {
    const std::array<std::uint64_t, 3> now{Text::enabledRevision(), Transform::hierarchyVersion(),
                                           Canvas::madeOrDeletedVersion()};
    // foundAt_ starts as zeros, which the counters could equal at the first call; found_ makes
    // that call search all the same.
    if (found_ && foundAt_ == now) return;
    Text::allLive(texts_);
    std::erase_if(texts_, [](const Text* text) { return Canvas::RootOf(text->transform()) != nullptr; });
    foundAt_ = now;
    found_ = true;
}

void WorldTextRenderer::Add(const Text& text, const Vector3& right, const Vector3& up) {
    const RectTransform* rect = text.rectTransform();
    // A label without a rectangle gets 100 by 100 pixels, centred on its object.
    const Vector2 size = rect ? rect->rect().size() : Vector2(100.0f);
    const Vector2 pivot = rect ? rect->pivot() : Vector2(0.5f);
    input_.text = text.text;
    input_.fontSize = text.fontSize;
    input_.alignment = text.alignment;
    input_.size = size;
    // Layout is done in text pixels and the world size comes in later, so moving or scaling the
    // object does not lay the text out again.
    input_.scale = 1.0f;
    CachedText& cached = layouts_[&text];
    cached.usedIn = frame_;
    // Comparing the whole input also covers a new label at a deleted one's address: a different
    // text is laid out afresh.
    if (!(cached.layout.input() == input_)) cached.layout.Lay(font_, input_);
    const Transform& t = text.transform();
    const float metres = kMetresPerPixel * t.lossyScale().x;
    const Vector3 origin = t.position();
    // Puts the pivot at the object's position: with width 100, pivot 0.5 and scale 1, x = 0 lands
    // 50 pixels, or 0.3 metres, to the left.
    auto at = [&](float x, float y) {
        return origin + (right * (x - pivot.x * size.x) + up * (y - pivot.y * size.y)) * metres;
    };
    const Color& c = text.color;
    for (const FontAtlas::Glyph& g : cached.layout.glyphs()) {
        const Vector3 corners[4] = {at(g.screen.x, g.screen.y), at(g.screen.x + g.screen.width, g.screen.y),
                                    at(g.screen.x + g.screen.width, g.screen.y + g.screen.height),
                                    at(g.screen.x, g.screen.y + g.screen.height)};
        const Vector2 uvs[4] = {g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax, {g.uvMin.x, g.uvMax.y}};
        // Two triangles share the diagonal from corner 0 to corner 2, six vertices a glyph.
        for (int i : {0, 1, 2, 0, 2, 3})
            vertices_.push_back({corners[i].x, corners[i].y, corners[i].z, uvs[i].x, uvs[i].y, c.r, c.g, c.b, c.a});
    }
}

}  // namespace engine
