/*
 * Compiles two shader stages and links them into a program, logging the driver's message on
 * failure. An id of zero marks failure throughout, from a single stage up to the finished object.
 */
#include "Window/GlProgram.h"

#include <vector>

#include "Core/Log.h"

namespace engine {
namespace {

GLuint Compile(GLenum kind, const char* source, const std::string& name) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    // The buffer starts zeroed and the driver cuts longer messages to fit, so the text stays
    // terminated.
    std::vector<char> message(2048);
    glGetShaderInfoLog(shader, GLsizei(message.size()), nullptr, message.data());
    Debug::LogError("Shader " + name + " does not compile: " + message.data());
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& name) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, name);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    // Both stages are compiled before this test, so errors in both reach the log. Deleting shader
    // 0 is silently ignored, so the failed stage needs no check of its own.
    if (!vertex || !fragment) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    // A deleted shader lives on while it is attached, so the program keeps its stages and frees
    // them when it is deleted itself.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok) return;
    std::vector<char> message(2048);
    glGetProgramInfoLog(id_, GLsizei(message.size()), nullptr, message.data());
    Debug::LogError("Shader " + name + " does not link: " + message.data());
    glDeleteProgram(id_);
    id_ = 0;
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

}  // namespace engine
