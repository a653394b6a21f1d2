#include "Window/UiRenderer.h"

#include <algorithm>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "Core/GameObject.h"
#include "Rendering/Texture.h"
#include "UI/Canvas.h"
#include "UI/CanvasGroup.h"
#include "UI/GUI.h"
#include "UI/Image.h"
#include "UI/Outline.h"
#include "UI/RawImage.h"
#include "UI/RectTransform.h"
#include "UI/Text.h"
#include "UI/UIGradient.h"

namespace engine {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
uniform sampler2D uTexture;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

struct Run {
    char32_t codePoint;
    float size;
};

// UTF-8 to code points; a broken sequence reads as '?'.
std::vector<char32_t> Decode(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + std::size_t(extra) >= text.size()) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

// The label's characters with their sizes: <size=N> ... </size> scales, other tags are dropped.
std::vector<Run> Runs(const std::string& text, float size, float scale) {
    std::vector<Run> runs;
    std::vector<float> sizes{size * scale};
    const std::vector<char32_t> cps = Decode(text);
    for (std::size_t i = 0; i < cps.size(); ++i) {
        if (cps[i] == U'<') {
            auto close = std::find(cps.begin() + long(i), cps.end(), U'>');
            if (close != cps.end()) {
                std::string tag;
                for (auto it = cps.begin() + long(i) + 1; it != close; ++it) tag += char(*it & 0x7F);
                if (tag.rfind("size=", 0) == 0) sizes.push_back(std::strtof(tag.c_str() + 5, nullptr) * scale);
                if (tag == "/size" && sizes.size() > 1) sizes.pop_back();
                i = std::size_t(close - cps.begin());
                continue;
            }
        }
        runs.push_back({cps[i], sizes.back()});
    }
    return runs;
}

}  // namespace

UiRenderer::UiRenderer() : program_(kVertex, kFragment, "user interface") {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

UiRenderer::~UiRenderer() {
    glDeleteTextures(1, &white_);
    if (!uploads_.empty()) glDeleteTextures(GLsizei(uploads_.size()), uploads_.data());
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void UiRenderer::Draw(int width, int height) {
    if (!program_.valid()) return;
    std::vector<Canvas*> roots;
    for (Canvas* canvas : GameObject::FindObjectsOfType<Canvas>())
        if (canvas->isRootCanvas() && canvas->enabled()) roots.push_back(canvas);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    const Matrix4 projection = glm::ortho(0.0f, float(width), 0.0f, float(height));
    glUniformMatrix4fv(program_.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(program_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
    current_ = white_;
    glBindTexture(GL_TEXTURE_2D, current_);
    for (const Canvas* canvas : roots) DrawBranch(canvas->transform(), 1.0f, canvas->scaleFactor());
    DrawLabels(height);
    Flush();
    glBindVertexArray(0);
    glDeleteTextures(GLsizei(uploads_.size()), uploads_.data());
    uploads_.clear();
}

void UiRenderer::DrawBranch(const Transform& transform, float alpha, float scale) {
    const GameObject& object = transform.gameObject();
    if (!object.activeInHierarchy()) return;
    for (const Canvas* canvas : object.GetComponents<Canvas>())
        if (!canvas->enabled()) return;
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>())
        if (group->enabled()) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    if (alpha <= 0.0f) return;
    DrawObject(object, alpha, scale);
    for (const Transform* child : transform.children()) DrawBranch(*child, alpha, scale);
}

void UiRenderer::DrawObject(const GameObject& object, float alpha, float scale) {
    const auto* rectTransform = object.GetComponent<RectTransform>();
    if (!rectTransform) return;
    const Rect rect = rectTransform->screenRect();
    const auto* gradient = object.GetComponent<UIGradient>();
    for (const Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->enabled()) continue;
        Color tint = graphic->color;
        tint.a *= alpha;
        // Touch areas are often see-through; drawing them would only cost fill.
        if (tint.a <= 0.0f && !gradient) continue;
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            UseTexture(white_);
            Rect filled = rect;
            filled.width *= std::clamp(image->fillAmount(), 0.0f, 1.0f);
            if (gradient && gradient->enabled()) {
                const Color corners[4] = {tint * gradient->Evaluate({0, 0}), tint * gradient->Evaluate({1, 0}),
                                          tint * gradient->Evaluate({1, 1}), tint * gradient->Evaluate({0, 1})};
                Quad(filled, corners);
            } else {
                Quad(filled, tint);
            }
        } else if (const auto* raw = dynamic_cast<const RawImage*>(graphic)) {
            if (!raw->texture || raw->texture->pixels().empty()) continue;
            // Rows are kept top to bottom, so the first row samples at v = 0 and shows at the top.
            UseTexture(Upload(*raw->texture));
            Quad(rect, tint, {0, 1}, {1, 0});
        } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
            DrawText(*text, rect, alpha, scale);
        }
    }
    for (const Outline* outline : object.GetComponents<Outline>()) {
        if (!outline->enabled()) continue;
        UseTexture(white_);
        Color c = outline->outlineColor;
        c.a *= alpha;
        const float w = outline->outlineWidth;
        Quad({rect.x - w, rect.y - w, rect.width + 2 * w, w}, c);
        Quad({rect.x - w, rect.y + rect.height, rect.width + 2 * w, w}, c);
        Quad({rect.x - w, rect.y, w, rect.height}, c);
        Quad({rect.x + rect.width, rect.y, w, rect.height}, c);
    }
}

void UiRenderer::DrawText(const Text& text, const Rect& rect, float alpha, float scale) {
    Color tint = text.color;
    tint.a *= alpha;
    DrawString(text.text, text.fontSize, text.alignment, tint, rect, scale);
}

// Labels drawn from OnGUI in the last frame that rendered: over every canvas, rectangles from the top left.
void UiRenderer::DrawLabels(int height) {
    for (const GUI::DrawnLabel& label : GUI::drawn()) {
        const Rect& p = label.position;
        const Rect rect{p.x, float(height) - p.y - p.height, p.width, p.height};
        DrawString(label.text, label.fontSize > 0 ? label.fontSize : kDefaultLabelSize, TextAnchor::UpperLeft,
                   label.textColor, rect, 1.0f);
    }
}

void UiRenderer::DrawString(const std::string& string, int fontSize, TextAnchor alignment, const Color& tint,
                            const Rect& rect, float scale) {
    if (!font_.valid() || string.empty()) return;
    UseTexture(font_.texture());
    const std::vector<Run> runs = Runs(string, float(fontSize), scale);
    // Lines broken at newlines and, between words, at the rectangle's width.
    std::vector<std::vector<Run>> lines(1);
    float lineWidth = 0.0f;
    std::size_t lastBlank = std::string::npos;
    for (const Run& run : runs) {
        if (run.codePoint == U'\n') {
            lines.emplace_back();
            lineWidth = 0.0f;
            lastBlank = std::string::npos;
            continue;
        }
        std::vector<Run>& line = lines.back();
        line.push_back(run);
        lineWidth += font_.Advance(run.codePoint, run.size);
        if (run.codePoint == U' ') lastBlank = line.size() - 1;
        if (lineWidth <= rect.width || lastBlank == std::string::npos) continue;
        std::vector<Run> rest(line.begin() + long(lastBlank) + 1, line.end());
        line.resize(lastBlank);
        lines.push_back(rest);
        lineWidth = 0.0f;
        for (const Run& r : rest) lineWidth += font_.Advance(r.codePoint, r.size);
        lastBlank = std::string::npos;
    }
    std::vector<float> heights;
    float total = 0.0f;
    for (const auto& line : lines) {
        float size = float(fontSize) * scale;
        for (const Run& r : line) size = std::max(size, r.size);
        heights.push_back(font_.LineHeight(size));
        total += heights.back();
    }
    const int anchor = int(alignment);
    const int column = anchor % 3;
    const int row = anchor / 3;
    float top = rect.y + rect.height;
    if (row == 1) top -= (rect.height - total) * 0.5f;
    if (row == 2) top -= rect.height - total;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float width = 0.0f;
        for (const Run& r : lines[i]) width += font_.Advance(r.codePoint, r.size);
        Vector2 pen(rect.x, top - heights[i] * 0.8f);
        if (column == 1) pen.x += (rect.width - width) * 0.5f;
        if (column == 2) pen.x += rect.width - width;
        for (const Run& r : lines[i]) {
            const FontAtlas::Glyph g = font_.Place(r.codePoint, pen, r.size);
            Quad(g.screen, tint, g.uvMin, g.uvMax);
            pen.x += font_.Advance(r.codePoint, r.size);
        }
        top -= heights[i];
    }
}

void UiRenderer::Quad(const Rect& rect, const Color& color, Vector2 uvMin, Vector2 uvMax) {
    const Color corners[4] = {color, color, color, color};
    Quad(rect, corners, uvMin, uvMax);
}

// Corners from the lower left, counter-clockwise.
void UiRenderer::Quad(const Rect& rect, const Color corners[4], Vector2 uvMin, Vector2 uvMax) {
    const Vector2 lo = rect.min();
    const Vector2 hi = rect.max();
    const Vertex v[4] = {{lo.x, lo.y, uvMin.x, uvMin.y, corners[0].r, corners[0].g, corners[0].b, corners[0].a},
                         {hi.x, lo.y, uvMax.x, uvMin.y, corners[1].r, corners[1].g, corners[1].b, corners[1].a},
                         {hi.x, hi.y, uvMax.x, uvMax.y, corners[2].r, corners[2].g, corners[2].b, corners[2].a},
                         {lo.x, hi.y, uvMin.x, uvMax.y, corners[3].r, corners[3].g, corners[3].b, corners[3].a}};
    for (int index : {0, 1, 2, 0, 2, 3}) vertices_.push_back(v[index]);
}

void UiRenderer::UseTexture(GLuint texture) {
    if (texture == current_) return;
    Flush();
    current_ = texture;
    glBindTexture(GL_TEXTURE_2D, texture);
}

GLuint UiRenderer::Upload(const Texture& texture) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    const GLint filter = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, current_);
    uploads_.push_back(id);
    return id;
}

void UiRenderer::Flush() {
    if (vertices_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
    vertices_.clear();
}

}  // namespace engine
