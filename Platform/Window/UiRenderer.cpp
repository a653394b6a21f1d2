/*
 * Draws the canvases and then the GUI labels as coloured, textured quads in one vertex buffer.
 * Draw walks each canvas tree, and the drawing methods append quads to vertices_ while UseTexture
 * splits them into batches by texture and blending; Submit then sends everything at once. A quad
 * that opaquely fills the target discards what was queued before it. Textures and text layouts are
 * cached between frames and stamped with frame_, and ForgetUnused drops those without the current
 * stamp, so it must run last.
 */
#include "Window/UiRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <iterator>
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
#include "UI/Sprite.h"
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

// One program serves pictures, text and plain rectangles: a plain rectangle samples a single
// texel, and its vertex colour does the rest.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
uniform sampler2D uTexture;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

// Rows are kept top to bottom, so the first row samples at v = 0 and shows at the top.
constexpr Vector2 kTopRowUvMin{0.0f, 1.0f};
constexpr Vector2 kTopRowUvMax{1.0f, 0.0f};

}  // namespace

// Sets up the vertex array once, as the layout does not change: two floats of position, two of
// texture coordinates and four of colour. Needs a current GL context.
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
    // The default minifying filter expects mipmaps, and this texture has none; without this it
    // would be incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Plain rectangles use the font's texture when there is one, so that they can share a batch
    // with text.
    solidTexture_ = font_.valid() ? font_.texture() : white_;
    solidUv_ = font_.valid() ? font_.solidUv() : Vector2(0.5f);
}

UiRenderer::~UiRenderer() {
    glDeleteTextures(1, &white_);
    for (const auto& [texture, upload] : uploads_) glDeleteTextures(1, &upload.id);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

// Queues and submits one frame for a target of the given size in pixels. If the program is not
// valid it returns before touching the caches.
void UiRenderer::Draw(int width, int height) {
    if (!program_.valid()) return;
    // Advanced before any drawing, since cache entries used below are stamped with it.
    ++frame_;
    counts_ = {};
    target_ = Vector2(float(width), float(height));
    Canvas::GetEnabledRoots(roots_);
    // Stable, so canvases of equal order keep the sequence in which they were listed.
    std::stable_sort(roots_.begin(), roots_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    // Searching from the top finds the uppermost canvas that covers those below. Of A, B and C,
    // with B covering, A is removed while B and C stay.
    const auto cover =
        std::find_if(roots_.rbegin(), roots_.rend(), [](const Canvas* c) { return c->coversCanvasesBelow; });
    if (cover != roots_.rend()) roots_.erase(roots_.begin(), std::prev(cover.base()));
    vertices_.clear();
    batches_.clear();
    for (const Canvas* canvas : roots_) DrawBranch(canvas->transform(), 1.0f, canvas->scaleFactor());
    DrawLabels(height);
    if (!vertices_.empty()) {
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        // Alpha has factors of its own so that the target's coverage adds up. Half-transparent
        // over opaque gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 =
        // 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        program_.Use();
        // One unit is one pixel, with the origin at the lower left and y upwards.
        const Matrix4 projection = glm::ortho(0.0f, float(width), 0.0f, float(height));
        glUniformMatrix4fv(program_.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
        glUniform1i(program_.Uniform("uTexture"), 0);
        glActiveTexture(GL_TEXTURE0);
        Submit();
    }
    // Comes after Submit because it deletes textures, and the batches name theirs by id.
    ForgetUnused();
}

void UiRenderer::DrawBranch(const Transform& transform, float alpha, float scale) {
    const GameObject& object = transform.gameObject();
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        // A disabled canvas further down hides its whole branch.
        if (const auto* canvas = dynamic_cast<const Canvas*>(component.get()); canvas && !canvas->enabled()) return;
        if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get()); group && group->enabled())
            alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    }
    if (alpha <= 0.0f) return;
    DrawObject(object, alpha, scale);
    for (const Transform* child : transform.children()) DrawBranch(*child, alpha, scale);
}

// Draws an object's graphics in component order, then its outlines over them. Without a
// RectTransform it draws nothing, though DrawBranch still visits the children.
void UiRenderer::DrawObject(const GameObject& object, float alpha, float scale) {
    const RectTransform* rectTransform = nullptr;
    const UIGradient* gradient = nullptr;
    // The gradient is looked up first, so that it applies wherever it stands among the components.
    for (const auto& component : object.components()) {
        if (const auto* r = dynamic_cast<const RectTransform*>(component.get())) rectTransform = r;
        if (const auto* g = dynamic_cast<const UIGradient*>(component.get()); g && g->enabled()) gradient = g;
    }
    if (!rectTransform) return;
    const Rect rect = rectTransform->screenRect();
    for (const auto& component : object.components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (!graphic || !graphic->enabled()) continue;
        Color tint = graphic->color;
        tint.a *= alpha;
        // Touch areas are often see-through; drawing them would only cost fill.
        if (tint.a <= 0.0f && !gradient) continue;
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            DrawImage(*image, rect, tint, gradient);
        } else if (const auto* raw = dynamic_cast<const RawImage*>(graphic)) {
            if (raw->texture && !raw->texture->pixels().empty())
                DrawPicture(*raw->texture, rect, tint, kTopRowUvMin, kTopRowUvMax);
        } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
            if (!font_.valid() || text->text.empty()) continue;
            // The input is a member filled anew for each text, which lets its string reuse its
            // memory.
            input_.text = text->text;
            input_.fontSize = text->fontSize;
            input_.alignment = text->alignment;
            input_.size = rect.size();
            input_.scale = scale;
            // Layouts are cached per Text component, and the canvas scale is part of the input, so
            // a change of scale lays the text again.
            DrawLayout(Layout(texts_[text], input_), rect, tint);
        }
    }
    for (const auto& component : object.components()) {
        const auto* outline = dynamic_cast<const Outline*>(component.get());
        if (!outline || !outline->enabled()) continue;
        Color c = outline->outlineColor;
        c.a *= alpha;
        const Color corners[4] = {c, c, c, c};
        const float w = outline->outlineWidth;
        // The four strips lie outside the rectangle and do not overlap, so a see-through outline
        // is no darker at its corners. For a 100 by 50 rectangle at (10, 10) and a width of 2, the
        // lower strip starts at (8, 8) and is 104 by 2, and the left one starts at (8, 10) and is
        // 2 by 50.
        Solid({rect.x - w, rect.y - w, rect.width + 2 * w, w}, corners);
        Solid({rect.x - w, rect.y + rect.height, rect.width + 2 * w, w}, corners);
        Solid({rect.x - w, rect.y, w, rect.height}, corners);
        Solid({rect.x + rect.width, rect.y, w, rect.height}, corners);
    }
}

// Draws the sprite if it has pixels, otherwise a plain rectangle. The gradient colours only the
// plain rectangle.
void UiRenderer::DrawImage(const Image& image, Rect rect, const Color& tint, const UIGradient* gradient) {
    const float fill = std::clamp(image.fillAmount(), 0.0f, 1.0f);
    // The fill runs from the left. The sprite's right texture coordinate is cut by the same share
    // below, so a half-filled picture is cropped and not squeezed.
    rect.width *= fill;
    const Sprite* sprite = image.overrideSprite.get();
    if (sprite && sprite->texture() && !sprite->texture()->pixels().empty()) {
        const Vector2 size(float(sprite->texture()->width()), float(sprite->texture()->height()));
        // For a texture 64 high, an area with y 0 and height 32 gives v from 1 at its lower edge
        // to 0.5 at its upper edge.
        const Rect& area = sprite->rect();
        // Sprite rectangles count y from the bottom row, which the device keeps last.
        DrawPicture(*sprite->texture(), rect, tint, {area.x / size.x, 1.0f - area.y / size.y},
                    {(area.x + area.width * fill) / size.x, 1.0f - (area.y + area.height) / size.y});
        return;
    }
    Color corners[4] = {tint, tint, tint, tint};
    if (gradient) {
        // Same corner order as Quad takes: lower left, lower right, upper right, upper left. These
        // are fractions of the filled part, so the whole gradient fits into it.
        const Vector2 at[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) corners[i] = tint * gradient->Evaluate(at[i]);
    }
    Solid(rect, corners);
}

// An opaque picture that fills the target makes everything queued so far invisible, so the queue
// is started over instead of drawn beneath it.
void UiRenderer::DrawPicture(const Texture& picture, const Rect& rect, const Color& tint, Vector2 uvMin,
                             Vector2 uvMax) {
    const Upload& upload = Uploaded(picture);
    if (Covers(rect, tint.a, upload.opaque))
        StartOver(upload.id);
    else
        UseTexture(upload.id);
    Quad(rect, tint, uvMin, uvMax);
}

// Labels drawn from OnGUI in the last frame that rendered: over every canvas, rectangles from the top left.
void UiRenderer::DrawLabels(int height) {
    const std::vector<GUI::DrawnLabel>& drawn = GUI::drawn();
    // Layouts are cached by a label's place in the list. Growing first and trimming at the end
    // keeps last frame's entries for comparison in between.
    if (labels_.size() < drawn.size()) labels_.resize(drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const GUI::DrawnLabel& label = drawn[i];
        if (!font_.valid() || label.text.empty()) continue;
        const Rect& p = label.position;
        // Turns a distance from the top into one from the bottom: in a target 600 high, a label at
        // y 10 with height 20 starts at 570.
        const Rect rect{p.x, float(height) - p.y - p.height, p.width, p.height};
        input_.text = label.text;
        input_.fontSize = label.fontSize > 0 ? label.fontSize : kDefaultLabelSize;
        input_.alignment = TextAnchor::UpperLeft;
        input_.size = rect.size();
        input_.scale = 1.0f;
        DrawLayout(Layout(labels_[i], input_), rect, label.textColor);
    }
    labels_.resize(drawn.size());
}

// Lays the text again only if its input changed. A fresh entry holds empty text and callers skip
// empty texts, so the first use always lays it.
const TextLayout& UiRenderer::Layout(CachedText& cached, TextLayout::Input& input) {
    cached.usedIn = frame_;
    if (!(cached.layout.input() == input)) {
        cached.layout.Lay(font_, input);
        ++counts_.textLayouts;
    }
    return cached.layout;
}

// Glyph positions are relative to the rectangle, so a label that moved is only offset here and
// keeps its layout.
void UiRenderer::DrawLayout(const TextLayout& layout, const Rect& rect, const Color& tint) {
    if (layout.glyphs().empty()) return;
    UseTexture(font_.texture());
    for (const FontAtlas::Glyph& g : layout.glyphs()) {
        const Rect placed{rect.x + g.screen.x, rect.y + g.screen.y, g.screen.width, g.screen.height};
        Quad(placed, tint, g.uvMin, g.uvMax);
    }
}

// The lowest corner alpha decides whether the rectangle hides what is below, as blending between
// the corners cannot fall under it. Both texture coordinates are the same point, so the whole quad
// samples one spot.
void UiRenderer::Solid(const Rect& rect, const Color corners[4]) {
    if (Covers(rect, std::min({corners[0].a, corners[1].a, corners[2].a, corners[3].a}), true))
        StartOver(solidTexture_);
    else
        UseTexture(solidTexture_);
    Quad(rect, corners, solidUv_, solidUv_);
}

void UiRenderer::Quad(const Rect& rect, const Color& color, Vector2 uvMin, Vector2 uvMax) {
    const Color corners[4] = {color, color, color, color};
    Quad(rect, corners, uvMin, uvMax);
}

// Corners from the lower left, counter-clockwise.
void UiRenderer::Quad(const Rect& rect, const Color corners[4], Vector2 uvMin, Vector2 uvMax) {
    // Needs an open batch: UseTexture or StartOver must be called first, since the count is added
    // to the last one. uvMin belongs to the lower left corner, so its v may be the larger of the
    // two.
    const Vector2 lo = rect.min();
    const Vector2 hi = rect.max();
    const Vertex v[4] = {{lo.x, lo.y, uvMin.x, uvMin.y, corners[0].r, corners[0].g, corners[0].b, corners[0].a},
                         {hi.x, lo.y, uvMax.x, uvMin.y, corners[1].r, corners[1].g, corners[1].b, corners[1].a},
                         {hi.x, hi.y, uvMax.x, uvMax.y, corners[2].r, corners[2].g, corners[2].b, corners[2].a},
                         {lo.x, hi.y, uvMin.x, uvMax.y, corners[3].r, corners[3].g, corners[3].b, corners[3].a}};
    // Two triangles share the diagonal from lower left to upper right; without an index buffer,
    // that makes six vertices.
    for (int index : {0, 1, 2, 0, 2, 3}) vertices_.push_back(v[index]);
    batches_.back().count += 6;
}

// Consecutive quads with the same texture and blending go into one batch. Batches are not
// reordered, as later quads must stay on top.
void UiRenderer::UseTexture(GLuint texture, bool blend) {
    if (!batches_.empty() && batches_.back().texture == texture && batches_.back().blend == blend) return;
    if (!batches_.empty() && batches_.back().count == 0) {
        // An empty batch is taken over; its first vertex is still right because none were added
        // since.
        batches_.back() = {texture, blend, batches_.back().first, 0};
        return;
    }
    batches_.push_back({texture, blend, GLint(vertices_.size()), 0});
}

bool UiRenderer::Covers(const Rect& rect, float alpha, bool opaque) const {
    // Every pixel centre inside the rectangle is covered.
    return opaque && alpha >= 1.0f && rect.x <= 0.5f && rect.y <= 0.5f && rect.x + rect.width >= target_.x - 0.5f &&
           rect.y + rect.height >= target_.y - 0.5f;
}

// Drops the quads queued so far and opens a batch without blending, which an opaque cover does not
// need.
void UiRenderer::StartOver(GLuint texture) {
    vertices_.clear();
    batches_.clear();
    UseTexture(texture, false);
}

// Gives the device's copy of a texture, sending the pixels again when its version or filter has
// changed. The stamp is set before the early return, or a texture in steady use would be
// forgotten.
const UiRenderer::Upload& UiRenderer::Uploaded(const Texture& texture) {
    Upload& upload = uploads_[&texture];
    upload.usedIn = frame_;
    const GLint filter = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    if (upload.id && upload.version == texture.version() && upload.filter == filter) return upload;
    if (!upload.id) glGenTextures(1, &upload.id);
    glBindTexture(GL_TEXTURE_2D, upload.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A texture of unchanged size keeps its storage and only has its pixels replaced.
    if (upload.width == texture.width() && upload.height == texture.height()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        texture.pixels().data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture.pixels().data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Clamping keeps linear filtering at an edge from mixing in the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    upload.version = texture.version();
    upload.width = texture.width();
    upload.height = texture.height();
    upload.filter = filter;
    const std::vector<std::uint8_t>& pixels = texture.pixels();
    // Looks at each pixel's alpha byte and stops at the first that is not 255. This runs only on
    // an upload; the result is kept for DrawPicture's cover test.
    upload.opaque = true;
    for (std::size_t at = Texture::kChannels - 1; at < pixels.size() && upload.opaque; at += Texture::kChannels)
        upload.opaque = pixels[at] == 255;
    ++counts_.textureUploads;
    return upload;
}

// Sends the vertices in one upload, then draws the batches in the order they were queued.
void UiRenderer::Submit() {
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    ++counts_.bufferUploads;
    // Draw has just enabled blending, so this matches the device's state and GL is called only
    // where a batch differs.
    bool blending = true;
    for (const Batch& batch : batches_) {
        if (batch.count == 0) continue;
        if (batch.blend != blending) {
            blending = batch.blend;
            blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        }
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
        ++counts_.drawCalls;
    }
    // The last batch may have turned blending off, so it is switched back on for a known state
    // afterwards.
    glEnable(GL_BLEND);
    glBindVertexArray(0);
}

// Pictures and labels not drawn this frame are let go. A texture made later at a freed address
// has a version of its own, and a layout depends on its input alone, so nothing stale is drawn.
void UiRenderer::ForgetUnused() {
    std::erase_if(uploads_, [&](const auto& entry) {
        // The GL texture is deleted within the test because its id is lost once the entry is
        // erased.
        if (entry.second.usedIn == frame_) return false;
        glDeleteTextures(1, &entry.second.id);
        return true;
    });
    std::erase_if(texts_, [&](const auto& entry) { return entry.second.usedIn != frame_; });
}

}  // namespace engine
