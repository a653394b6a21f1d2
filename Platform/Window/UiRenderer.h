#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/Math.h"
#include "UI/Rect.h"
#include "UI/TextAnchor.h"
#include "Window/FontAtlas.h"
#include "Window/GlProgram.h"

namespace engine {

class Canvas;
class GameObject;
class Text;
class Texture;
class Transform;

// Draws the user interface over the bound target, in pixels from its lower left corner: root
// canvases from the lowest sorting order up (equal orders in creation order), each branch parent
// first, earlier siblings below later ones, faded by the canvas groups above. Images are their
// colour or gradient, raw images their texture, labels the default font, outlines a frame; the
// immediate-mode labels of OnGUI go over all of them.
class UiRenderer {
public:
    static constexpr int kDefaultLabelSize = 14;

    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void Draw(int width, int height);

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
    };

    void DrawBranch(const Transform& transform, float alpha, float scale);
    void DrawObject(const GameObject& object, float alpha, float scale);
    void DrawText(const Text& text, const Rect& rect, float alpha, float scale);
    void DrawLabels(int height);
    void DrawString(const std::string& string, int fontSize, TextAnchor alignment, const Color& tint, const Rect& rect,
                    float scale);
    void Quad(const Rect& rect, const Color corners[4], Vector2 uvMin = {0, 0}, Vector2 uvMax = {1, 1});
    void Quad(const Rect& rect, const Color& color, Vector2 uvMin = {0, 0}, Vector2 uvMax = {1, 1});
    void UseTexture(GLuint texture);
    GLuint Upload(const Texture& texture);
    void Flush();

    GlProgram program_;
    FontAtlas font_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint white_ = 0;
    GLuint current_ = 0;
    std::vector<GLuint> uploads_;
    std::vector<Vertex> vertices_;
};

}  // namespace engine
