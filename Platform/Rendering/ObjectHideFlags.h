#pragma once

#include <cstdint>

namespace engine {

class Object;

// How tools treat an object: bits that can be combined.
enum class HideFlags : std::uint32_t {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};

constexpr HideFlags operator|(HideFlags a, HideFlags b) {
    return HideFlags(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasAll(HideFlags flags, HideFlags wanted) {
    return (static_cast<std::uint32_t>(flags) & static_cast<std::uint32_t>(wanted)) ==
           static_cast<std::uint32_t>(wanted);
}

// The hide flags of engine objects, kept beside them until objects carry their own: an object
// never given flags has None, a destroyed one drops its entry.
class ObjectHideFlags {
public:
    static void Set(const Object& object, HideFlags flags);
    static HideFlags Get(const Object& object);
};

}  // namespace engine
