/*
 * Builds the vertices and indices of the primitive shapes on the CPU and uploads each shape once
 * to its own vertex array. Make picks a builder by type, the builders fill a Geometry, and the
 * constructor copies that into buffers. Shapes are centred on the origin, and their winding
 * follows from the order in which the builders pass corners, so that order must survive any
 * change.
 */
#include "Window/PrimitiveMeshes.h"

#include <cmath>
#include <cstdint>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "Core/Math.h"

namespace engine {
namespace {

struct Geometry {
    std::vector<float> vertices;  // position, normal
    // Sixteen bits are enough here: the largest shape, the capsule, has 130 vertices. Draw calls
    // have to name the same index type.
    std::vector<std::uint16_t> indices;
    // Distance of the farthest vertex from the origin, which bounds the shape: about 0.866 for the
    // cube, 1 for the capsule.
    float radius = 0.0f;

    std::uint16_t Add(const Vector3& p, const Vector3& n) {
        const auto index = std::uint16_t(vertices.size() / 6);
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        radius = std::max(radius, glm::length(p));
        return index;
    }
    // Counter-clockwise seen from outside, in the object's own space.
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) { indices.insert(indices.end(), {a, b, c}); }
    void Square(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
};

constexpr int kSlices = 12;

// A flat square of `side` on the plane through `centre` with the normal `n`.
void Face(Geometry& g, const Vector3& centre, const Vector3& n, const Vector3& u, float side) {
    // u has to be a unit vector at right angles to n. Then u cross w is n, so a, b, c, d run
    // counter-clockwise seen from the side n points to.
    const Vector3 w = glm::cross(n, u);
    const float h = side * 0.5f;
    const std::uint16_t a = g.Add(centre - u * h - w * h, n);
    const std::uint16_t b = g.Add(centre + u * h - w * h, n);
    const std::uint16_t c = g.Add(centre + u * h + w * h, n);
    const std::uint16_t d = g.Add(centre - u * h + w * h, n);
    g.Square(a, b, c, d);
}

Geometry Cube() {
    Geometry g;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // The top and bottom faces take x as their tangent, since y would be parallel to their normal
    // and make the cross product zero. Faces share no vertices, which keeps the edges hard.
    for (const Vector3& n : normals)
        Face(g, n * 0.5f, n, std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0), 1);
    return g;
}

// Rings of a sphere of radius 0.5 from the south pole up; the northern half is lifted by `stretch`
// and the southern lowered by it, so a stretch of 0.5 makes the capsule.
Geometry Round(float stretch) {
    Geometry g;
    constexpr int kStacks = 8;
    const int rows = stretch > 0.0f ? kStacks + 2 : kStacks + 1;
    std::vector<std::uint16_t> firsts;
    for (int row = 0; row < rows; ++row) {
        // A stretched body repeats the equator: once for each half.
        const int stack = stretch > 0.0f && row > kStacks / 2 ? row - 1 : row;
        // In the capsule, rows 4 and 5 are both the equator, at y = -0.5 and 0.5. The squares
        // between them form its straight wall.
        const float lift = stretch > 0.0f ? (row > kStacks / 2 ? stretch : -stretch) : 0.0f;
        const float polar = glm::pi<float>() * float(stack) / kStacks;
        const float y = -std::cos(polar);
        const float r = std::sin(polar);
        firsts.push_back(std::uint16_t(g.vertices.size() / 6));
        // The 13th vertex repeats the first position, so the last square can use s + 1 without
        // wrapping round.
        for (int s = 0; s <= kSlices; ++s) {
            const float a = glm::two_pi<float>() * float(s) / kSlices;
            const Vector3 n(r * std::cos(a), y, r * std::sin(a));
            g.Add(n * 0.5f + Vector3(0, lift, 0), n);
        }
    }
    for (int row = 0; row + 1 < rows; ++row) {
        for (int s = 0; s < kSlices; ++s) {
            const auto a = std::uint16_t(firsts[row] + s);
            const auto b = std::uint16_t(firsts[row + 1] + s);
            // a is below b, and s runs from x towards z, which makes this order face outwards. At
            // the poles one triangle of each square shrinks to practically no area.
            g.Square(a, b, std::uint16_t(b + 1), std::uint16_t(a + 1));
        }
    }
    return g;
}

Geometry Cylinder() {
    Geometry g;
    for (float y : {-1.0f, 1.0f}) {
        for (int s = 0; s <= kSlices; ++s) {
            const float a = glm::two_pi<float>() * float(s) / kSlices;
            const Vector3 n(std::cos(a), 0, std::sin(a));
            g.Add(n * 0.5f + Vector3(0, y, 0), n);
        }
    }
    for (int s = 0; s < kSlices; ++s) {
        const auto a = std::uint16_t(s);
        const auto b = std::uint16_t(s + kSlices + 1);
        g.Square(a, b, std::uint16_t(b + 1), std::uint16_t(a + 1));
    }
    // The caps get vertices of their own: sharing the wall's sideways normals would shade the rim
    // as if it were round.
    for (float y : {-1.0f, 1.0f}) {
        const Vector3 n(0, y, 0);
        const std::uint16_t centre = g.Add(n, n);
        for (int s = 0; s < kSlices; ++s) {
            const float a0 = glm::two_pi<float>() * float(s) / kSlices;
            const float a1 = glm::two_pi<float>() * float(s + 1) / kSlices;
            const std::uint16_t p = g.Add({0.5f * std::cos(a0), y, 0.5f * std::sin(a0)}, n);
            const std::uint16_t q = g.Add({0.5f * std::cos(a1), y, 0.5f * std::sin(a1)}, n);
            // Rising angles run from x to z, which is clockwise seen from above, so the top cap
            // swaps p and q.
            if (y > 0.0f)
                g.Triangle(centre, q, p);
            else
                g.Triangle(centre, p, q);
        }
    }
    return g;
}

Geometry Plane() {
    Geometry g;
    Face(g, Vector3(0), {0, 1, 0}, {1, 0, 0}, 10);
    return g;
}

Geometry Quad() {
    Geometry g;
    Face(g, Vector3(0), {0, 0, -1}, {0, 1, 0}, 1);
    return g;
}

Geometry Make(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return Round(0.0f);
        case PrimitiveType::Capsule:
            return Round(0.5f);
        case PrimitiveType::Cylinder:
            return Cylinder();
        case PrimitiveType::Cube:
            return Cube();
        case PrimitiveType::Plane:
            return Plane();
        case PrimitiveType::Quad:
            return Quad();
    }
    // A value outside the cases above becomes a cube, so the constructor still has a mesh to
    // upload.
    return Cube();
}

}  // namespace

PrimitiveMeshes::PrimitiveMeshes() {
    for (int i = 0; i < kCount; ++i) {
        const Geometry g = Make(PrimitiveType(i));
        Mesh& m = meshes_[std::size_t(i)];
        m.indexCount = GLsizei(g.indices.size());
        m.radius = g.radius;
        glGenVertexArrays(1, &m.vertexArray);
        glGenBuffers(1, &m.vertices);
        glGenBuffers(1, &m.indices);
        glBindVertexArray(m.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.vertices.size() * sizeof(float)), g.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        // A vertex takes 24 bytes; the normal starts after the position's 12.
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
        // The vertex array remembers this binding, so it must be bound at this point; drawing then
        // needs no index buffer binding of its own.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(g.indices.size() * sizeof(std::uint16_t)), g.indices.data(),
                     GL_STATIC_DRAW);
    }
    // Keeps later index buffer bindings from changing the last mesh.
    glBindVertexArray(0);
}

PrimitiveMeshes::~PrimitiveMeshes() {
    for (const Mesh& m : meshes_) {
        glDeleteBuffers(1, &m.indices);
        glDeleteBuffers(1, &m.vertices);
        glDeleteVertexArrays(1, &m.vertexArray);
    }
}

}  // namespace engine
