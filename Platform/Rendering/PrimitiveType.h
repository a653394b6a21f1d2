#pragma once

#include <optional>
#include <string_view>

#include "Core/FieldTraits.h"

namespace engine {

// The built-in meshes, each around its object's origin in the object's space: a sphere and a
// cube of 1 across, a cylinder and a capsule 1 across and 2 high along y, a plane of 10 by 10
// facing up and a quad of 1 by 1 facing -z (seen from the front when looking along +z).
enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

const char* PrimitiveTypeName(PrimitiveType type);
std::optional<PrimitiveType> PrimitiveTypeFromName(std::string_view name);

// Scene files name the mesh: "Cube".
template <>
struct FieldTraits<PrimitiveType> {
    static void Read(const Json& j, PrimitiveType& v, LoadContext& c) {
        const auto type = j.is_string() ? PrimitiveTypeFromName(j.get<std::string>()) : std::nullopt;
        if (!type) c.Fail("expected a mesh: Sphere, Capsule, Cylinder, Cube, Plane or Quad");
        v = *type;
    }
    static Json Write(PrimitiveType v, SaveContext&) { return PrimitiveTypeName(v); }
};

}  // namespace engine
