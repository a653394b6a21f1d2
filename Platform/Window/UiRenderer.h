#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Core/Math.h"
#include "UI/Rect.h"
#include "UI/TextAnchor.h"
#include "Window/FontAtlas.h"
#include "Window/GlProgram.h"
#include "Window/TextLayout.h"

namespace engine {

class Canvas;
class GameObject;
class Image;
class Text;
class Texture;
class Transform;
class UIGradient;

// Draws the user interface over the bound target, in pixels from its lower left corner: root
// canvases from the lowest sorting order up (equal orders in creation order; none below the
// topmost canvas that covers those below it), each branch parent
// first, earlier siblings below later ones, faded by the canvas groups above. Images are their
// picture set from code, else their colour or gradient; raw images their texture, labels the
// default font, outlines a frame; the immediate-mode labels of OnGUI go over all of them. A
// frame's quads go to the device in one buffer and one draw call per change of texture; laid-out
// text and uploaded pictures are kept until their label or texture changes.
class UiRenderer {
public:
    static constexpr int kDefaultLabelSize = 14;

    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void Draw(int width, int height);

    // What the last frame cost the device: vertex buffer uploads, draw calls and texture uploads.
    struct Counts {
        int bufferUploads = 0;
        int drawCalls = 0;
        int textureUploads = 0;
        int textLayouts = 0;
    };
    const Counts& counts() const { return counts_; }
    // The font its labels use, shared with the text drawn in the 3D view.
    const FontAtlas& font() const { return font_; }

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
    };
    // A run of the frame's vertices drawn with one texture.
    struct Batch {
        GLuint texture;
        bool blend;
        GLint first;
        GLsizei count;
    };
    // A texture's copy on the device, made again only when the texture's version moves on.
    struct Upload {
        GLuint id = 0;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        GLint filter = 0;
        bool opaque = false;
        std::uint64_t usedIn = 0;
    };
    struct CachedText {
        TextLayout layout;
        std::uint64_t usedIn = 0;
    };

    void DrawBranch(const Transform& transform, float alpha, float scale);
    void DrawObject(const GameObject& object, float alpha, float scale);
    void DrawImage(const Image& image, Rect rect, const Color& tint, const UIGradient* gradient);
    void DrawPicture(const Texture& picture, const Rect& rect, const Color& tint, Vector2 uvMin, Vector2 uvMax);
    void DrawLabels(int height);
    void DrawLayout(const TextLayout& layout, const Rect& rect, const Color& tint);
    const TextLayout& Layout(CachedText& cached, TextLayout::Input& input);
    void Solid(const Rect& rect, const Color corners[4]);
    void Quad(const Rect& rect, const Color corners[4], Vector2 uvMin, Vector2 uvMax);
    void Quad(const Rect& rect, const Color& color, Vector2 uvMin, Vector2 uvMax);
    void UseTexture(GLuint texture, bool blend = true);
    // An opaque quad over the whole target hides what was drawn before it: that is dropped, and
    // the quad is drawn without blending.
    bool Covers(const Rect& rect, float alpha, bool opaque) const;
    void StartOver(GLuint texture);
    const Upload& Uploaded(const Texture& texture);
    void Submit();
    void ForgetUnused();

    GlProgram program_;
    FontAtlas font_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint white_ = 0;
    GLuint solidTexture_ = 0;
    Vector2 solidUv_{0.5f};
    Vector2 target_{0.0f};
    std::uint64_t frame_ = 0;
    Counts counts_;
    std::vector<Canvas*> roots_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::unordered_map<const Texture*, Upload> uploads_;
    std::unordered_map<const Text*, CachedText> texts_;
    std::vector<CachedText> labels_;
    TextLayout::Input input_;
};

}  // namespace engine
