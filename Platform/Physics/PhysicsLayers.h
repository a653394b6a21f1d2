#pragma once

#include <cstddef>
#include <string>

namespace engine {

// The project's own layer names, read at every boot from a small file in the assets folder,
// before any scene names a layer:
//   {"layers": {"Player": 8, "Ground": 9}}
// Layers 0 to 31; a layer the runtime already names keeps its name.
class PhysicsLayers {
public:
    static constexpr const char* kFileName = "Layers.json";
    static constexpr std::size_t kMaxFileBytes = 64u << 10;

    // A missing file leaves the built-in names; a broken one or a bad entry is logged and skipped.
    static void LoadFrom(const std::string& path);

private:
    static void Apply(const std::string& name, int layer, const std::string& path);
};

}  // namespace engine
