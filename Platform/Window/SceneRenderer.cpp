/*
 * Renders one camera's view through several passes that share a single instance buffer. Draw
 * derives the matrices and frustum planes, Gather fills three lists from the live objects (opaque,
 * see-through and outline hulls), and Upload lays those lists end to end in the buffer. DrawRun
 * then draws a range of that buffer with one mesh. The order is fixed: gathering reads the eye and
 * planes of this frame, the uploaded order must match the offsets that Draw computes, and
 * SetLights reuses the light list that Gather fetched.
 */
#include "Window/SceneRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "Core/GameObject.h"
#include "Rendering/Camera.h"
#include "Rendering/Light.h"
#include "Rendering/MeshRenderer.h"
#include "UI/Outline.h"
#include "UI/RectTransform.h"

namespace engine {
namespace {

// The matrix at location 2 takes up locations 2 to 5, and the three normal columns take 8 to 10,
// which is the layout DrawRun feeds. The position is multiplied in the same order as in the depth
// program, because the lit pass needs its depths to agree with those already stored.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aEmission;
layout(location = 8) in vec3 aNormalMatrix[3];
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmission;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aNormalMatrix[0], aNormalMatrix[1], aNormalMatrix[2]) * aNormal;
    vColor = aColor;
    vEmission = aEmission.rgb;
    gl_Position = uViewProjection * world;
}
)";

// The depth pass needs only where each mesh lies; a program of its own spares the lighting inputs.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0)); }
)";

// Depth is written without any fragment output, so an empty body is enough.
const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// The w of a light's position selects its kind: up to 0.5 directional, up to 1.5 point, above that
// spot. Shape holds the range, the cosine at the cone's edge and the cosine at its inner part.
// Falloff is squared, so a point light at half its range gives (1 - 0.5)² = 0.25 of its strength.
// Normals are turned towards the eye because meshes are drawn without face culling. Emission is
// added after the lighting, yet before the fog. The array sizes here must follow kMaxLights.
const char* kFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;
out vec4 outColor;
uniform vec3 uEye;
uniform vec3 uAmbient;
uniform vec3 uLantern;
uniform float uLanternReach;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uLightCount;
uniform vec4 uLightPosition[8];
uniform vec3 uLightDirection[8];
uniform vec3 uLightColor[8];
uniform vec3 uLightShape[8];

// Two uniform hashes of the pixel summed: triangular noise of one step either way, which hides the
// steps of an 8-bit target without a visible pattern.
float Dither() {
    uvec2 p = uvec2(gl_FragCoord.xy);
    uint h = p.x * 0x8da6b343u ^ p.y * 0xd8163841u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    float a = float(h & 0xffffu) / 65535.0;
    float b = float(h >> 16) / 65535.0;
    return (a + b - 1.0) / 255.0;
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = uEye - vWorld;
    if (dot(n, toEye) < 0.0) n = -n;
    // What the guest can make out around them fades into the dark within a few metres.
    float near = clamp(1.0 - length(toEye) / uLanternReach, 0.0, 1.0);
    vec3 light = uAmbient + uLantern * near * near * max(dot(n, normalize(toEye)), 0.25);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 l = -uLightDirection[i];
        float reach = 1.0;
        if (uLightPosition[i].w > 0.5) {
            vec3 d = uLightPosition[i].xyz - vWorld;
            float distance = length(d);
            l = d / max(distance, 1e-4);
            reach = clamp(1.0 - distance / uLightShape[i].x, 0.0, 1.0);
            reach *= reach;
            if (uLightPosition[i].w > 1.5) {
                float cone = dot(-l, uLightDirection[i]);
                reach *= smoothstep(uLightShape[i].y, uLightShape[i].z, cone);
            }
        }
        light += uLightColor[i] * max(dot(n, l), 0.0) * reach;
    }
    vec3 color = vColor.rgb * light + vEmission;
    float fog = exp(-uFogDensity * length(toEye));
    outColor = vec4(mix(uFogColor, color, fog) + Dither(), vColor.a);
}
)";

constexpr float kSpotInnerShare = 0.7f;
constexpr float kBulbSize = 0.2f;

// Layer n is visible when bit n of the mask is set: a mask of 5 shows layers 0 and 2.
bool Sees(const Camera& camera, const GameObject& object) { return (camera.cullingMask >> object.layer) & 1; }

// The first three columns are the mesh's axes in world space, so their lengths are its scales.
// Taking the largest keeps the bounding sphere big enough for a stretched mesh: scales of 1, 3 and
// 0.5 give 3.
float LargestScale(const Matrix4& m) {
    return std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
}

}  // namespace

// Prepares each mesh's vertex array for instanced attributes but sets no pointers, since those
// depend on where a run starts and DrawRun sets them. The meshes exist already, as members are
// constructed before this body runs.
SceneRenderer::SceneRenderer()
    : program_(kVertex, kFragment, "scene"), depthProgram_(kDepthVertex, kDepthFragment, "scene depth") {
    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (int i = 0; i < PrimitiveMeshes::kCount; ++i) {
        glBindVertexArray(meshes_.Of(PrimitiveType(i)).vertexArray);
        // Nine locations make up one instance: four for the model, one each for colour and
        // emission, three for the normal matrix. A divisor of 1 advances them once per instance
        // instead of once per vertex.
        for (GLuint location = 2; location <= 10; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
    }
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() { glDeleteBuffers(1, &instanceBuffer_); }

// The target is cleared before the programs are checked, so a failed shader still leaves the
// background colour and zero counts. The clear obeys the colour and depth masks, which is why the
// passes below switch both back on when they finish.
void SceneRenderer::Draw(const Camera& camera, float aspect, int height) {
    height_ = height;
    const Color& background = camera.backgroundColor;
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    counts_ = {};
    if (!program_.valid() || !depthProgram_.valid()) return;
    const Transform& eye = camera.transform();
    eye_ = eye.position();
    // The world is left-handed with z forward; GL looks down -z.
    const Matrix4 view = glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) *
                         glm::inverse(glm::translate(Matrix4(1.0f), eye_) * glm::mat4_cast(eye.rotation()));
    const Matrix4 projection =
        glm::perspective(glm::radians(camera.fieldOfView), aspect, camera.nearClipPlane, camera.farClipPlane);
    viewProjection_ = projection * view;
    // The frustum's planes, each pointing inwards, from the rows of the matrix.
    const Matrix4 rows = glm::transpose(viewProjection_);
    // A point is inside when -w <= x <= w, and likewise for y and z, so w + x >= 0 and w - x >= 0
    // give a pair of planes per axis. They are not normalised; Collect allows for their length.
    for (int i = 0; i < 3; ++i) {
        planes_[2 * i] = rows[3] + rows[i];
        planes_[2 * i + 1] = rows[3] - rows[i];
    }
    Gather(camera);
    Upload();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Depth first, so that each pixel is lit once however many walls lie behind it.
    depthProgram_.Use();
    glUniformMatrix4fv(depthProgram_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
    // The first pass writes depth alone. The mask must be restored before the lit pass or nothing
    // would show.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (int i = 0; i < PrimitiveMeshes::kCount; ++i)
        DrawRun(PrimitiveType(i), firstOf_[i], firstOf_[i + 1] - firstOf_[i]);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glUniform3fv(program_.Uniform("uEye"), 1, glm::value_ptr(eye_));
    glUniform3f(program_.Uniform("uAmbient"), 0.24f, 0.19f, 0.15f);
    glUniform3f(program_.Uniform("uLantern"), 0.95f, 0.70f, 0.42f);
    glUniform1f(program_.Uniform("uLanternReach"), 14.0f);
    // Fog ends in the colour the target was cleared to, so distant surfaces merge with the empty
    // pixels around them.
    glUniform3f(program_.Uniform("uFogColor"), background.r, background.g, background.b);
    glUniform1f(program_.Uniform("uFogDensity"), 0.028f);
    SetLights(camera);
    // The lit pass draws the same surfaces again, at depths equal to the stored ones, which
    // GL_LESS would reject. Anything farther still fails the test.
    glDepthFunc(GL_LEQUAL);
    for (int i = 0; i < PrimitiveMeshes::kCount; ++i)
        DrawRun(PrimitiveType(i), firstOf_[i], firstOf_[i + 1] - firstOf_[i]);
    glDepthFunc(GL_LESS);
    if (!hulls_.empty()) {
        // The view's mirrored z turns the meshes' outward winding clockwise on the screen.
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        // Dropping the faces towards the viewer leaves the hull's far side, which lies behind the
        // object itself and so stays visible only past its silhouette.
        glCullFace(GL_FRONT);
        // Hulls come last in the buffer: with 10 opaque and 3 see-through items, the first hull is
        // instance 13.
        const std::size_t first = opaque_.size() + clear_.size();
        for (std::size_t i = 0; i < hulls_.size(); ++i) DrawRun(hulls_[i].mesh, first + i, 1);
        glFrontFace(GL_CCW);
        glDisable(GL_CULL_FACE);
    }
    if (!clear_.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // See-through surfaces test depth but do not write it, so they leave the scene's depth as
        // it was. They go one instance at a time, since sorting by distance mixes the meshes.
        glDepthMask(GL_FALSE);
        for (std::size_t i = 0; i < clear_.size(); ++i) DrawRun(clear_[i].mesh, opaque_.size() + i, 1);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
}

// Rebuilds the draw lists for this frame. Needs eye_, planes_ and height_ to be set already, for
// culling, sorting and outline widths.
void SceneRenderer::Gather(const Camera& camera) {
    opaque_.clear();
    clear_.clear();
    MeshRenderer::allLive(renderers_);
    for (const MeshRenderer* renderer : renderers_) {
        if (!Sees(camera, renderer->gameObject())) continue;
        Collect(renderer->transform().localToWorldMatrix(), renderer->mesh, renderer->color, renderer->emission);
    }
    const Transform& eye = camera.transform();
    Light::allLive(lights_);
    for (const Light* light : lights_) {
        // A directional light has no place to show a bulb, and one hung directly on the camera
        // would put it at the viewer. Both stay in lights_, so they still light the scene.
        if (light->type == LightType::Directional || light->transform().parent() == &eye) continue;
        if (!Sees(camera, light->gameObject())) continue;
        const Matrix4 model =
            glm::scale(glm::translate(Matrix4(1.0f), light->transform().position()), Vector3(kBulbSize));
        // The bulb glows above its own colour so that it looks lit whatever shines on it:
        // intensity 1 gives three times the light's colour.
        Collect(model, PrimitiveType::Sphere, light->color, light->color * (2.0f + light->intensity));
    }
    GatherOutlines(camera);
    // By mesh, and near to far within each, so the depth test skips what lies behind.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.distance < b.distance;
    });
    // Blending depends on order, so the farthest must be laid down first.
    std::sort(clear_.begin(), clear_.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
    // firstOf_[i] becomes the index of the first opaque item whose mesh is i or later. For meshes
    // 0, 0, 2 it reads 0, 2, 2, 3, 3, 3, 3, so mesh 0 has two items, mesh 1 none and mesh 2 one.
    // The extra last entry closes the final run.
    std::size_t at = 0;
    for (int i = 0; i <= PrimitiveMeshes::kCount; ++i) {
        while (at < opaque_.size() && int(opaque_[at].mesh) < i) ++at;
        firstOf_[i] = at;
    }
}

// A highlighted object's meshes again, grown by the outline's width in pixels at their distance and
// drawn inside out in its flat colour: only their rim shows around the object.
void SceneRenderer::GatherOutlines(const Camera& camera) {
    hulls_.clear();
    Outline::allLive(outlines_);
    // The world size of one pixel at a distance of one metre. With a 60 degree field of view and
    // 1080 rows it is 2 * 0.577 / 1080, about 0.00107, so a pixel spans about 1 cm at 10 m. The
    // maximum guards against a height of zero.
    const float perMetre = 2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f) / float(std::max(1, height_));
    for (const Outline* outline : outlines_) {
        // An outline on a RectTransform is drawn by the user interface instead. The layer test
        // looks at the outlined object, not at each child.
        if (outline->GetComponent<RectTransform>() || !Sees(camera, outline->gameObject())) continue;
        for (const MeshRenderer* renderer : outline->gameObject().GetComponentsInChildren<MeshRenderer>()) {
            if (!renderer->enabled()) continue;
            const Matrix4& model = renderer->transform().localToWorldMatrix();
            const float margin = outline->outlineWidth * perMetre * glm::distance(Vector3(model[3]), eye_);
            Vector3 grow;
            for (int axis = 0; axis < 3; ++axis) {
                const float size = glm::length(Vector3(model[axis]));
                // The margin is added at both ends of the axis: a length of 2 with a margin of 0.1
                // grows by 2.2 / 2 = 1.1. An axis squashed to nothing keeps its scale, which
                // avoids dividing by zero.
                grow[axis] = size > 1e-6f ? (size + 2.0f * margin) / size : 1.0f;
            }
            // Black takes no light, so the outline's colour passed as emission comes out unshaded.
            const Color flat(0.0f, 0.0f, 0.0f, 1.0f);
            // Hulls bypass Collect: they are neither tested against the frustum nor counted as
            // drawn or culled. Their distance stays 0 because they are not sorted.
            hulls_.push_back(
                {{glm::scale(model, grow), flat, outline->outlineColor, glm::mat3(1.0f)}, renderer->mesh, 0});
        }
    }
}

// Tests the mesh's bounding sphere against the frustum, then files it as opaque or see-through by
// its colour's alpha.
void SceneRenderer::Collect(const Matrix4& model, PrimitiveType mesh, const Color& color, const Color& emission) {
    const Vector4 centre = model[3];
    const float radius = meshes_.Of(mesh).radius * LargestScale(model);
    for (const Vector4& plane : planes_) {
        // The dot product is the distance times the length of the plane's normal, so the radius is
        // scaled by that length too. With a normal of length 2 and a radius of 1, a result of -3
        // is culled and -1.5 is kept.
        if (glm::dot(plane, centre) < -radius * glm::length(Vector3(plane))) {
            ++counts_.culled;
            return;
        }
    }
    ++counts_.drawn;
    // Normals turn with the inverse transpose, so that a squashed sphere still shades round.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    Item item{{model, color, emission, normal}, mesh, glm::distance(Vector3(centre), eye_)};
    (color.a < 1.0f ? clear_ : opaque_).push_back(item);
}

// Opaque, see-through, hulls: Draw computes its first instances from this order, so the two must
// change together.
void SceneRenderer::Upload() {
    uploaded_.clear();
    for (const Item& item : opaque_) uploaded_.push_back(item.instance);
    for (const Item& item : clear_) uploaded_.push_back(item.instance);
    for (const Item& item : hulls_) uploaded_.push_back(item.instance);
    if (uploaded_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uploaded_.size() * sizeof(Instance)), uploaded_.data(), GL_STREAM_DRAW);
}

// GL 3.3 has no base instance for a draw, so the run's start is put into the attribute pointers
// instead, and they are set again for each run.
void SceneRenderer::DrawRun(PrimitiveType type, std::size_t first, std::size_t count) {
    if (count == 0) return;
    const PrimitiveMeshes::Mesh& mesh = meshes_.Of(type);
    glBindVertexArray(mesh.vertexArray);
    // glVertexAttribPointer records the buffer bound at that moment, so this must come before the
    // pointers.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = GLsizei(sizeof(Instance));
    const std::size_t base = first * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + column * sizeof(Vector4)));
    }
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, color)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, emission)));
    for (GLuint column = 0; column < 3; ++column) {
        glVertexAttribPointer(8 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Instance, normal) + column * sizeof(Vector3)));
    }
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, GLsizei(count));
    ++counts_.drawCalls;
}

// Sends the first kMaxLights lights the camera can see, in list order and not by distance. The
// scene program must be in use, as glUniform writes to the current one.
void SceneRenderer::SetLights(const Camera& camera) {
    Vector4 positions[kMaxLights];
    Vector3 directions[kMaxLights];
    Vector3 colors[kMaxLights];
    Vector3 shapes[kMaxLights];
    int count = 0;
    for (const Light* light : lights_) {
        if (count == kMaxLights) break;
        if (!Sees(camera, light->gameObject())) continue;
        const Transform& t = light->transform();
        // The shader tells the kinds apart by this number, so the order of LightType's values
        // matters.
        positions[count] = Vector4(t.position(), float(light->type));
        directions[count] = t.forward();
        colors[count] = Vector3(light->color) * light->intensity;
        // A spot is at full strength inside kSpotInnerShare of its cone and fades out to the edge.
        const float edge = glm::radians(std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f);
        // The lower bound on the range keeps the shader from dividing by zero. A spot angle of 60
        // degrees gives an edge of 30 and an inner angle of 21, so cosines of 0.866 and 0.934, in
        // the rising order smoothstep needs.
        shapes[count] = Vector3(std::max(light->range, 0.01f), std::cos(edge), std::cos(edge * kSpotInnerShare));
        ++count;
    }
    glUniform1i(program_.Uniform("uLightCount"), count);
    if (count == 0) return;
    glUniform4fv(program_.Uniform("uLightPosition"), count, glm::value_ptr(positions[0]));
    glUniform3fv(program_.Uniform("uLightDirection"), count, glm::value_ptr(directions[0]));
    glUniform3fv(program_.Uniform("uLightColor"), count, glm::value_ptr(colors[0]));
    glUniform3fv(program_.Uniform("uLightShape"), count, glm::value_ptr(shapes[0]));
}

}  // namespace engine
