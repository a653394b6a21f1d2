#pragma once

#include <epoxy/gl.h>

namespace engine {

// One triangle that covers the bound target, for passes that work on a whole picture: its vertex
// shader (VertexSource) makes the corners from the vertex index and hands the fragment shader
// `vUv`, 0 to 1 across the target.
class FullScreenTriangle {
public:
    FullScreenTriangle();
    ~FullScreenTriangle();
    FullScreenTriangle(const FullScreenTriangle&) = delete;
    FullScreenTriangle& operator=(const FullScreenTriangle&) = delete;

    static const char* VertexSource();
    // A fragment shader that copies `uSource` to the target, opaque.
    static const char* CopySource();
    void Draw() const;

private:
    GLuint vertexArray_ = 0;
};

}  // namespace engine
