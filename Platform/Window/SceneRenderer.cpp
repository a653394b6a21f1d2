/*
 * Draws the scene's colliders as lit, fogged boxes, all from one unit cube and one shader. Draw
 * clears the target, sets the camera uniforms and, through SetLights, the light uniforms. It then
 * turns each collider the camera may see into a model matrix with ShapeOf, and sends solid boxes,
 * small triggers and light markers to DrawBox in that order. The order matters, because the depth,
 * colour mask and blend state change between these passes. A GL context must be current from
 * construction to destruction.
 */
#include "Window/SceneRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "Core/GameObject.h"
#include "Physics/BoxCollider.h"
#include "Physics/CapsuleCollider.h"
#include "Physics/Collider.h"
#include "Physics/SphereCollider.h"
#include "Rendering/Camera.h"
#include "Rendering/Light.h"

namespace engine {
namespace {

// Normals go through the inverse transpose of the model matrix, which keeps them square to their
// faces even when uneven scaling further up shears the box. The result need not have unit length,
// so the fragment shader normalizes it.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(transpose(inverse(uModel))) * aNormal;
    gl_Position = uViewProjection * world;
}
)";

const char* kFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
out vec4 outColor;
uniform vec4 uColor;
uniform float uEmissive;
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
    vec3 color = uColor.rgb * light + uColor.rgb * uEmissive;
    float fog = exp(-uFogDensity * length(toEye));
    outColor = vec4(mix(uFogColor, color, fog), uColor.a);
}
)";

// A unit cube around the origin: six faces of two triangles, position then normal.
std::vector<float> CubeVertices() {
    std::vector<float> v;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // The helper axis must not be parallel to the normal, or the cross product would be zero
        // and the face would collapse. For n = (1, 0, 0), u is the y axis and w the z axis.
        const Vector3 u = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 w = glm::cross(n, u);
        const Vector3 c = n * 0.5f;
        const Vector3 corners[4] = {c - u * 0.5f - w * 0.5f, c + u * 0.5f - w * 0.5f, c + u * 0.5f + w * 0.5f,
                                    c - u * 0.5f + w * 0.5f};
        for (int index : {0, 1, 2, 0, 2, 3}) {
            const Vector3& p = corners[index];
            v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        }
    }
    return v;
}

bool Contains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

// The hotel's materials by what an object is called: old wood, faded wallpaper, stained plaster.
Color MaterialColor(const std::string& name) {
    // The first match wins and case counts, so the order of the tests settles mixed names:
    // "Bedroom Door" is a door, while "Bedside Desk" gets the bed's colour.
    if (Contains(name, "Floor") || Contains(name, "Step") || Contains(name, "Stair")) return {0.36f, 0.22f, 0.13f, 1};
    if (Contains(name, "Ceiling")) return {0.42f, 0.40f, 0.36f, 1};
    if (Contains(name, "Door")) return {0.30f, 0.17f, 0.09f, 1};
    if (Contains(name, "Wall") || Contains(name, "Lintel")) return {0.50f, 0.36f, 0.30f, 1};
    if (Contains(name, "Bed")) return {0.55f, 0.50f, 0.45f, 1};
    if (Contains(name, "Desk") || Contains(name, "Counter") || Contains(name, "Reception"))
        return {0.40f, 0.25f, 0.12f, 1};
    // Other names get one of seven browns from their hash, so an object keeps its shade from frame
    // to frame. A remainder of 3 gives a shade of 0.42. std::hash promises equal results only
    // within one run of the program.
    const std::size_t hash = std::hash<std::string>{}(name);
    const float shade = 0.30f + float(hash % 7) * 0.04f;
    return {shade, shade * 0.85f, shade * 0.7f, 1};
}

constexpr float kLargestMarker = 2.5f;
constexpr float kSpotInnerShare = 0.7f;

// Box colliders as they are; spheres and capsules by their bounding box in the object's space.
bool ShapeOf(const Collider& collider, Matrix4& model, Vector3& size) {
    // Both outputs are set only when the result is true. The matrices apply from right to left:
    // the unit cube is scaled to size, moved to the collider's centre, then placed by the object's
    // transform.
    const Matrix4& world = collider.transform().localToWorldMatrix();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        size = box->size();
        model = glm::scale(glm::translate(world, box->center()), size);
        return true;
    }
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        size = Vector3(sphere->radius() * 2.0f);
        model = glm::scale(glm::translate(world, sphere->center()), size);
        return true;
    }
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        const float d = capsule->radius() * 2.0f;
        // The length can't be less than the diameter, so radius 0.5 with height 0.6 gives 1. The
        // long side starts on y and moves to x for direction 0 or to z for direction 2: radius
        // 0.5, height 2 and direction 2 give (1, 1, 2).
        size = Vector3(d, std::max(d, capsule->height()), d);
        if (capsule->direction() == 0) size = {size.y, d, d};
        if (capsule->direction() == 2) size = {d, d, size.y};
        model = glm::scale(glm::translate(world, capsule->center()), size);
        return true;
    }
    return false;
}

// Layer n is bit n of the mask: a mask of 5 shows layers 0 and 2 but not layer 1.
bool Sees(const Camera& camera, const GameObject& object) { return (camera.cullingMask >> object.layer) & 1; }

}  // namespace

SceneRenderer::SceneRenderer() : program_(kVertex, kFragment, "scene") {
    const std::vector<float> cube = CubeVertices();
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    // The vertex array records the attribute pointers together with the buffer bound when they are
    // set, so the buffer has to be bound before them. A vertex takes 24 bytes, with its normal at
    // byte 12.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(cube.size() * sizeof(float)), cube.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void SceneRenderer::Draw(const Camera& camera, float aspect) {
    const Color& background = camera.backgroundColor;
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The clear comes first, so without a usable program the target still shows the plain
    // background.
    if (!program_.valid()) return;
    // Only the eye's position and rotation enter the view, so its scale doesn't stretch the
    // picture. A point 5 units ahead has z = 5 before the flip below and -5 after it.
    const Transform& eye = camera.transform();
    // The world is left-handed with z forward; GL looks down -z.
    const Matrix4 view = glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) *
                         glm::inverse(glm::translate(Matrix4(1.0f), eye.position()) * glm::mat4_cast(eye.rotation()));
    const Matrix4 projection =
        glm::perspective(glm::radians(camera.fieldOfView), aspect, camera.nearClipPlane, camera.farClipPlane);
    glEnable(GL_DEPTH_TEST);
    // The z flip reverses the winding of triangles, and the fragment shader turns normals towards
    // the eye, so both sides of a face are drawn.
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(projection * view));
    glUniform3fv(program_.Uniform("uEye"), 1, glm::value_ptr(eye.position()));
    glUniform3f(program_.Uniform("uAmbient"), 0.24f, 0.19f, 0.15f);
    glUniform3f(program_.Uniform("uLantern"), 0.95f, 0.70f, 0.42f);
    glUniform1f(program_.Uniform("uLanternReach"), 14.0f);
    glUniform3f(program_.Uniform("uFogColor"), background.r, background.g, background.b);
    glUniform1f(program_.Uniform("uFogDensity"), 0.028f);
    // glUniform calls act on the program in use, so this must come after Use.
    SetLights(camera);
    glBindVertexArray(vertexArray_);
    struct Box {
        Matrix4 model;
        Color color;
        float distance;
    };
    std::vector<Box> solid;
    std::vector<Box> faint;
    for (Collider* collider : GameObject::FindObjectsOfType<Collider>()) {
        if (!collider->enabled() || !Sees(camera, collider->gameObject())) continue;
        // The viewer's own body would wrap the lens.
        if (eye.IsChildOf(collider->transform())) continue;
        Matrix4 model;
        Vector3 size;
        if (!ShapeOf(*collider, model, size)) continue;
        // The fourth column of the matrix is the box's centre in world space, so the sorting below
        // goes by centres, not by nearest faces.
        const float distance = glm::distance(Vector3(model[3]), eye.position());
        if (!collider->isTrigger()) {
            solid.push_back({model, MaterialColor(collider->gameObject().name), distance});
        } else if (std::max({size.x, size.y, size.z}) <= kLargestMarker) {
            faint.push_back({model, {0.7f, 0.6f, 0.35f, 0.18f}, distance});
        }
    }
    // Near to far lets the depth test skip hidden fragments; see-through markers go last, far to near.
    std::sort(solid.begin(), solid.end(), [](const Box& a, const Box& b) { return a.distance < b.distance; });
    // Depth writes stay on for markers too, so a near one drawn first would hide those behind it
    // instead of blending with them.
    std::sort(faint.begin(), faint.end(), [](const Box& a, const Box& b) { return a.distance > b.distance; });
    // UiRenderer::Submit leaves blending on, so in a shared context it has to be turned off again
    // here.
    glDisable(GL_BLEND);
    // Depth first, so that each pixel is lit once however many walls lie behind it.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (const Box& box : solid) DrawBox(box.model, box.color, 0.0f);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The second pass gives the visible surfaces the same depths as the first, and GL_LESS would
    // reject them.
    glDepthFunc(GL_LEQUAL);
    for (const Box& box : solid) DrawBox(box.model, box.color, 0.0f);
    glDepthFunc(GL_LESS);
    glEnable(GL_BLEND);
    for (const Box& box : faint) DrawBox(box.model, box.color, 0.0f);
    for (Light* light : GameObject::FindObjectsOfType<Light>()) {
        if (!light->enabled() || light->type == LightType::Directional || light->transform().parent() == &eye) continue;
        const Matrix4 model = glm::scale(glm::translate(Matrix4(1.0f), light->transform().position()), Vector3(0.18f));
        DrawBox(model, light->color, 2.0f + light->intensity);
    }
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::SetLights(const Camera& camera) {
    Vector4 positions[kMaxLights];
    Vector3 directions[kMaxLights];
    Vector3 colors[kMaxLights];
    Vector3 shapes[kMaxLights];
    int count = 0;
    for (Light* light : GameObject::FindObjectsOfType<Light>()) {
        // Lights are taken in the order they are found, so those past the limit are left out
        // whatever their distance.
        if (count == kMaxLights) break;
        if (!light->enabled() || !Sees(camera, light->gameObject())) continue;
        const Transform& t = light->transform();
        positions[count] = Vector4(t.position(), float(light->type));
        directions[count] = t.forward();
        colors[count] = Vector3(light->color) * light->intensity;
        // A spot is at full strength inside kSpotInnerShare of its cone and fades out to the edge.
        const float edge = glm::radians(std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f);
        // The lower bound on the range keeps the shader from dividing by zero. Cosines fall as
        // angles grow, so the outer edge comes first, as smoothstep needs: a spotAngle of 60 has
        // its edge at 30 degrees and its inner edge at 21, which gives about 0.866 and 0.934.
        shapes[count] = Vector3(std::max(light->range, 0.01f), std::cos(edge), std::cos(edge * kSpotInnerShare));
        ++count;
    }
    glUniform1i(program_.Uniform("uLightCount"), count);
    // No entry has been filled in this case, and the shader's loop doesn't run for a count of 0.
    if (count == 0) return;
    glUniform4fv(program_.Uniform("uLightPosition"), count, glm::value_ptr(positions[0]));
    glUniform3fv(program_.Uniform("uLightDirection"), count, glm::value_ptr(directions[0]));
    glUniform3fv(program_.Uniform("uLightColor"), count, glm::value_ptr(colors[0]));
    glUniform3fv(program_.Uniform("uLightShape"), count, glm::value_ptr(shapes[0]));
}

// Needs the program in use and the cube's vertex array bound. The 36 vertices are the 6 faces of
// CubeVertices with 6 corners each.
void SceneRenderer::DrawBox(const Matrix4& model, const Color& color, float emissive) {
    glUniformMatrix4fv(program_.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
    glUniform4fv(program_.Uniform("uColor"), 1, glm::value_ptr(color));
    glUniform1f(program_.Uniform("uEmissive"), emissive);
    glDrawArrays(GL_TRIANGLES, 0, 36);
}

}  // namespace engine
