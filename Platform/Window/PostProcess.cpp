#include "Window/PostProcess.h"

#include <algorithm>

#include "Core/GameObject.h"
#include "Rendering/Volume.h"

namespace engine {
namespace {

const char* kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
out vec4 outColor;
uniform sampler2D uSource;
uniform int uEnabled;
uniform float uExposure;
uniform float uSaturation;
uniform float uContrast;
uniform vec3 uFilter;
uniform float uVignette;
uniform float uSmoothness;
uniform vec3 uVignetteColor;
void main() {
    vec3 c = texture(uSource, vUv).rgb;
    if (uEnabled == 1) {
        c *= exp2(uExposure) * uFilter;
        float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
        c = max(mix(vec3(luma), c, 1.0 + uSaturation / 100.0), 0.0);
        c = max((c - 0.5) * (1.0 + uContrast / 100.0) + 0.5, 0.0);
        float edge = length((vUv - 0.5) * 2.0) * 0.7071;
        float inner = 0.55 - uSmoothness * 0.5;
        float v = clamp(uVignette * 1.6 * smoothstep(inner, inner + max(uSmoothness, 0.05) + 0.2, edge), 0.0, 1.0);
        c = mix(c, uVignetteColor, v);
    }
    outColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

float Number(const Json& effect, const char* key, float fallback) {
    const auto it = effect.find(key);
    return it != effect.end() && it->is_number() ? it->get<float>() : fallback;
}

Vector3 ColorOf(const Json& effect, const char* key, const Vector3& fallback) {
    const auto it = effect.find(key);
    if (it == effect.end() || !it->is_array() || it->size() < 3) return fallback;
    Vector3 c;
    for (int i = 0; i < 3; ++i) c[i] = (*it)[i].is_number() ? (*it)[i].get<float>() : fallback[i];
    return c;
}

}  // namespace

PostProcess::PostProcess() : program_(kVertex, kFragment, "post-processing") { glGenVertexArrays(1, &vertexArray_); }

PostProcess::~PostProcess() { glDeleteVertexArrays(1, &vertexArray_); }

PostProcess::Grade PostProcess::FromVolumes() {
    Grade g;
    for (const Volume* volume : GameObject::FindObjectsOfType<Volume>()) {
        if (!volume->enabled() || !volume->profile) continue;
        const float w = std::clamp(volume->weight, 0.0f, 1.0f);
        const Json& effects = volume->profile->effects();
        if (const auto it = effects.find("ColorAdjustments"); it != effects.end()) {
            g.exposure += w * Number(*it, "postExposure", 0.0f);
            g.saturation += w * Number(*it, "saturation", 0.0f);
            g.contrast += w * Number(*it, "contrast", 0.0f);
            g.filter *= glm::mix(Vector3(1.0f), ColorOf(*it, "colorFilter", Vector3(1.0f)), w);
        }
        if (const auto it = effects.find("Vignette"); it != effects.end()) {
            g.vignette += w * Number(*it, "intensity", 0.0f);
            g.smoothness = glm::mix(g.smoothness, Number(*it, "smoothness", 0.4f), w);
            g.vignetteColor = glm::mix(g.vignetteColor, ColorOf(*it, "color", Vector3(0.0f)), w);
        }
    }
    return g;
}

void PostProcess::Draw(GLuint source, const Grade& grade, bool enabled) {
    if (!program_.valid()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    program_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glUniform1i(program_.Uniform("uSource"), 0);
    glUniform1i(program_.Uniform("uEnabled"), enabled ? 1 : 0);
    glUniform1f(program_.Uniform("uExposure"), grade.exposure);
    glUniform1f(program_.Uniform("uSaturation"), grade.saturation);
    glUniform1f(program_.Uniform("uContrast"), grade.contrast);
    glUniform3f(program_.Uniform("uFilter"), grade.filter.x, grade.filter.y, grade.filter.z);
    glUniform1f(program_.Uniform("uVignette"), grade.vignette);
    glUniform1f(program_.Uniform("uSmoothness"), grade.smoothness);
    glUniform3f(program_.Uniform("uVignetteColor"), grade.vignetteColor.x, grade.vignetteColor.y,
                grade.vignetteColor.z);
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine
