/*
 * Blends the scene's volumes into one set of grading values and applies them to a picture in a
 * single full-screen draw. FromVolumes folds each enabled volume in through BlendInto and then
 * limits some of the sums. Draw takes the result, runs bloom first when it has any intensity, and
 * hands both pictures to Composite. Composite turns the values into a set of effect bits, and
 * Program builds or reuses the shader for exactly that set.
 */
#include "Window/PostProcess.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Core/GameObject.h"
#include "Rendering/Volume.h"
#include "Time/Time.h"

namespace engine {
namespace {

// The stack's one full-screen pass, built per set of effects in use: a software renderer runs both
// sides of a branch, so an effect that is off is left out of the program.
const char* kFragment = R"(
in vec2 vUv;
out vec4 outColor;
uniform sampler2D uSource;
uniform sampler2D uBloom;
uniform vec3 uBloomColor;
uniform float uAberration;
uniform float uExposure;
uniform float uSaturation;
uniform float uContrast;
uniform vec3 uFilter;
uniform float uHueTurns;
uniform float uVignette;
uniform float uSmoothness;
uniform vec3 uVignetteColor;
uniform float uGrain;
uniform uint uSeed;

float Luma(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }

// The channels drift apart along the line from the centre, by the cube of the distance: nothing in
// the middle, most in the corners.
vec3 Source() {
#if ABERRATION
    vec2 fromCentre = vUv * 2.0 - 1.0;
    vec2 drift = fromCentre * dot(fromCentre, fromCentre) * uAberration * 0.025;
    return vec3(texture(uSource, vUv).r, texture(uSource, vUv - drift).g, texture(uSource, vUv - 2.0 * drift).b);
#else
    return texture(uSource, vUv).rgb;
#endif
}

vec3 RotateHue(vec3 c, float turns) {
    float top = max(c.r, max(c.g, c.b));
    float bottom = min(c.r, min(c.g, c.b));
    float chroma = top - bottom;
    if (chroma <= 0.0) return c;
    float sector;
    if (top == c.r) sector = mod((c.g - c.b) / chroma, 6.0);
    else if (top == c.g) sector = (c.b - c.r) / chroma + 2.0;
    else sector = (c.r - c.g) / chroma + 4.0;
    float hue = fract(sector / 6.0 + turns) * 6.0;
    vec3 k = clamp(abs(mod(hue + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
    return bottom + chroma * k;
}

// White noise per pixel and frame, -1 to 1.
float Noise() {
    uvec2 p = uvec2(gl_FragCoord.xy);
    uint h = p.x * 0x8da6b343u ^ p.y * 0xd8163841u ^ uSeed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return float(h) * (2.0 / 4294967295.0) - 1.0;
}

float Dither() {
    uvec2 p = uvec2(gl_FragCoord.xy);
    uint h = p.x * 0x9e3779b9u ^ p.y * 0x85ebca6bu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    return (float(h & 0xffffu) / 65535.0 + float(h >> 16) / 65535.0 - 1.0) / 255.0;
}

void main() {
    vec3 c = Source();
#if BLOOM
    c += texture(uBloom, vUv).rgb * uBloomColor;
#endif
    c *= exp2(uExposure) * uFilter;
#if HUE
    c = RotateHue(c, uHueTurns);
#endif
    c = max(mix(vec3(Luma(c)), c, 1.0 + uSaturation / 100.0), 0.0);
    c = max((c - 0.5) * (1.0 + uContrast / 100.0) + 0.5, 0.0);
    float edge = length((vUv - 0.5) * 2.0) * 0.7071;
    float inner = 0.55 - uSmoothness * 0.5;
    float v = clamp(uVignette * 1.6 * smoothstep(inner, inner + max(uSmoothness, 0.05) + 0.2, edge), 0.0, 1.0);
    c = mix(c, uVignetteColor, v);
    // Grain shows most in the shadows and mid-tones, as on film; black stays black.
#if GRAIN
    c = clamp(c, 0.0, 1.0);
    c += c * Noise() * uGrain * mix(1.0, 1.0 - sqrt(Luma(c)), 0.8);
#endif
    // A step of triangular noise hides the 8-bit steps of slow gradients.
    outColor = vec4(clamp(c, 0.0, 1.0) + Dither(), 1.0);
}
)";

// A missing key and a value of another type both give the fallback, so a profile may hold just
// part of an effect's settings.
float Number(const Json& effect, const char* key, float fallback) {
    const auto it = effect.find(key);
    return it != effect.end() && it->is_number() ? it->get<float>() : fallback;
}

// Falls back as a whole when the array is too short, but per channel when an entry is not a
// number; entries past the third are ignored.
Vector3 ColorOf(const Json& effect, const char* key, const Vector3& fallback) {
    const auto it = effect.find(key);
    if (it == effect.end() || !it->is_array() || it->size() < 3) return fallback;
    Vector3 c;
    for (int i = 0; i < 3; ++i) c[i] = (*it)[i].is_number() ? (*it)[i].get<float>() : fallback[i];
    return c;
}

// w is 0 to 1, clamped by FromVolumes. Settings mixed by weight depend on the order of the
// volumes: of two at full weight the later one wins. A setting missing from an effect that is
// present still pulls towards its fallback: with a threshold of 0.5 so far, a Bloom without one at
// weight 0.5 gives 0.7.
void BlendInto(PostProcess::Grade& g, const Json& effects, float w) {
    if (const auto it = effects.find("ColorAdjustments"); it != effects.end()) {
        g.exposure += w * Number(*it, "postExposure", 0.0f);
        g.saturation += w * Number(*it, "saturation", 0.0f);
        g.contrast += w * Number(*it, "contrast", 0.0f);
        // Filters multiply instead of summing: a channel of 0.5 at half weight scales by 0.75, and
        // two such volumes by 0.5625.
        g.filter *= glm::mix(Vector3(1.0f), ColorOf(*it, "colorFilter", Vector3(1.0f)), w);
        g.hueShift += w * Number(*it, "hueShift", 0.0f);
    }
    if (const auto it = effects.find("Vignette"); it != effects.end()) {
        g.vignette += w * Number(*it, "intensity", 0.0f);
        g.smoothness = glm::mix(g.smoothness, Number(*it, "smoothness", 0.4f), w);
        g.vignetteColor = glm::mix(g.vignetteColor, ColorOf(*it, "color", Vector3(0.0f)), w);
    }
    if (const auto it = effects.find("Bloom"); it != effects.end()) {
        g.bloomIntensity += w * Number(*it, "intensity", 0.0f);
        g.bloomThreshold = glm::mix(g.bloomThreshold, Number(*it, "threshold", 0.9f), w);
        g.bloomTint = glm::mix(g.bloomTint, ColorOf(*it, "tint", Vector3(1.0f)), w);
    }
    if (const auto it = effects.find("FilmGrain"); it != effects.end()) g.grain += w * Number(*it, "intensity", 0.0f);
    if (const auto it = effects.find("ChromaticAberration"); it != effects.end())
        g.aberration += w * Number(*it, "intensity", 0.0f);
}

}  // namespace

// bloom_ is built with triangle_, which is declared before it and so is ready first and destroyed
// last.
PostProcess::PostProcess()
    : copy_(FullScreenTriangle::VertexSource(), FullScreenTriangle::CopySource(), "picture copy"), bloom_(triangle_) {}

// The bit set is the index: bloom with grain is 1 + 8 = 9, and all four effects give 15, the last
// slot.
const GlProgram& PostProcess::Program(unsigned effects) {
    // A program that failed to build also stays in its slot, so it is not compiled and logged
    // again on each frame.
    std::unique_ptr<GlProgram>& program = programs_[effects];
    if (program) return *program;
    // The version directive has to come before the defines and the body.
    std::string source = "#version 330 core\n";
    source += "#define BLOOM " + std::to_string(effects & kBloom ? 1 : 0) + "\n";
    source += "#define ABERRATION " + std::to_string(effects & kAberration ? 1 : 0) + "\n";
    source += "#define HUE " + std::to_string(effects & kHue ? 1 : 0) + "\n";
    source += "#define GRAIN " + std::to_string(effects & kGrain ? 1 : 0) + "\n";
    source += kFragment;
    program = std::make_unique<GlProgram>(FullScreenTriangle::VertexSource(), source.c_str(), "post-processing");
    return *program;
}

PostProcess::Grade PostProcess::FromVolumes() {
    Grade g;
    for (const Volume* volume : GameObject::FindObjectsOfType<Volume>()) {
        if (!volume->enabled() || !volume->profile) continue;
        BlendInto(g, volume->profile->effects(), std::clamp(volume->weight, 0.0f, 1.0f));
    }
    // Limits apply to the sums, not to each volume: two grains of 0.7 add up to 1.4 and end at 1.
    // The vignette has no limit here; the shader clamps its final strength.
    g.grain = std::clamp(g.grain, 0.0f, 1.0f);
    g.aberration = std::clamp(g.aberration, 0.0f, 1.0f);
    g.bloomIntensity = std::max(g.bloomIntensity, 0.0f);
    g.bloomThreshold = std::max(g.bloomThreshold, 0.0f);
    return g;
}

void PostProcess::Draw(GLuint source, const Grade& grade, bool enabled) {
    // The triangle has to replace every pixel, whatever depth or blending the scene left behind.
    // Both stay off afterwards, so later drawing must enable what it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    if (!enabled) {
        if (!copy_.valid()) return;
        copy_.Use();
        glBindTexture(GL_TEXTURE_2D, source);
        glUniform1i(copy_.Uniform("uSource"), 0);
        triangle_.Draw();
        return;
    }
    GLuint bloom = 0;
    if (grade.bloomIntensity > 0.0f) {
        GLint target = 0;
        GLint viewport[4] = {0, 0, 1, 1};
        // The bloom pass binds smaller targets of its own. Without saving and restoring both
        // values, the final picture would land in one of them.
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
        glGetIntegerv(GL_VIEWPORT, viewport);
        bloom = bloom_.Render(source, viewport[2], viewport[3], grade.bloomThreshold);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
    Composite(source, bloom, grade);
}

void PostProcess::Composite(GLuint source, GLuint bloom, const Grade& grade) {
    unsigned effects = 0;
    // A bloom texture of 0, whether from no intensity or from shaders that did not build, selects
    // a program without bloom.
    if (bloom) effects |= kBloom;
    if (grade.aberration > 0.0f) effects |= kAberration;
    // Whole turns change nothing: 360 and -720 leave 0 and skip the hue code, while 370 leaves 10.
    if (std::fmod(grade.hueShift, 360.0f) != 0.0f) effects |= kHue;
    if (grade.grain > 0.0f) effects |= kGrain;
    const GlProgram& program = Program(effects);
    if (!program.valid()) return;
    program.Use();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bloom);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    // A uniform the chosen program does not use has location -1, which glUniform ignores, so none
    // of these calls needs a condition.
    glUniform1i(program.Uniform("uSource"), 0);
    glUniform1i(program.Uniform("uBloom"), 1);
    const Vector3 bloomColor = grade.bloomTint * grade.bloomIntensity;
    glUniform3f(program.Uniform("uBloomColor"), bloomColor.x, bloomColor.y, bloomColor.z);
    glUniform1f(program.Uniform("uAberration"), grade.aberration);
    // A power of two: 1 doubles the light and -1 halves it.
    glUniform1f(program.Uniform("uExposure"), grade.exposure);
    glUniform1f(program.Uniform("uSaturation"), grade.saturation);
    // In percent around mid-grey: 100 moves 0.6 to 0.7, and -100 flattens everything to 0.5.
    glUniform1f(program.Uniform("uContrast"), grade.contrast);
    glUniform3f(program.Uniform("uFilter"), grade.filter.x, grade.filter.y, grade.filter.z);
    glUniform1f(program.Uniform("uHueTurns"), grade.hueShift / 360.0f);
    glUniform1f(program.Uniform("uVignette"), grade.vignette);
    glUniform1f(program.Uniform("uSmoothness"), grade.smoothness);
    glUniform3f(program.Uniform("uVignetteColor"), grade.vignetteColor.x, grade.vignetteColor.y, grade.vignetteColor.z);
    glUniform1f(program.Uniform("uGrain"), grade.grain);
    // A new seed each frame makes the grain move; the dither does not use it and stands still.
    glUniform1ui(program.Uniform("uSeed"), GLuint(Time::frameCount()));
    triangle_.Draw();
}

}  // namespace engine
