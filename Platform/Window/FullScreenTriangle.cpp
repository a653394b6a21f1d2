/*
 * Draws a whole-target pass from three vertices without any vertex buffer, and supplies the shader
 * sources that go with it.
 */
#include "Window/FullScreenTriangle.h"

namespace engine {

// The vertex array holds no attributes, but a core profile context refuses to draw without one
// bound.
FullScreenTriangle::FullScreenTriangle() { glGenVertexArrays(1, &vertexArray_); }

FullScreenTriangle::~FullScreenTriangle() { glDeleteVertexArrays(1, &vertexArray_); }

// Indices 0, 1 and 2 give the corners (0,0), (2,0) and (0,2), which land at (-1,-1), (3,-1) and
// (-1,3). The part inside the target has vUv from 0 to 1.
const char* FullScreenTriangle::VertexSource() {
    return R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

const char* FullScreenTriangle::CopySource() {
    return R"(#version 330 core
in vec2 vUv;
out vec4 outColor;
uniform sampler2D uSource;
void main() { outColor = vec4(texture(uSource, vUv).rgb, 1.0); }
)";
}

void FullScreenTriangle::Draw() const {
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine
