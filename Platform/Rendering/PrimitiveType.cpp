/*
 * Converts between meshes and their names through one table.
 */
#include "Rendering/PrimitiveType.h"

#include <array>

namespace engine {
namespace {

// Must keep the enumerators' order, as the index is the enum's value both ways: 3 is Cube.
constexpr std::array<const char*, 6> kNames = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};

}  // namespace

const char* PrimitiveTypeName(PrimitiveType type) { return kNames.at(size_t(type)); }

std::optional<PrimitiveType> PrimitiveTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) return PrimitiveType(i);
    }
    return std::nullopt;
}

}  // namespace engine
