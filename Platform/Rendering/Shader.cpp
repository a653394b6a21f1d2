/*
 * Keeps two process-wide tables, shaders by name and property numbers by name, and looks up a
 * shader's declared defaults by those numbers.
 */
#include "Rendering/Shader.h"

#include <map>

namespace engine {
namespace {

// A function-local static is built on the first call, so a shader registering from another file's
// static initialiser finds the map ready.
std::map<std::string, std::shared_ptr<const Shader>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<const Shader>, std::less<>> shaders;
    return shaders;
}

std::map<std::string, int, std::less<>>& PropertyIds() {
    static std::map<std::string, int, std::less<>> ids;
    return ids;
}

}  // namespace

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
    auto& shaders = Registry();
    auto it = shaders.find(name);
    return it == shaders.end() ? nullptr : it->second;
}

bool Shader::Register(std::shared_ptr<const Shader> shader) {
    // A second shader of the same name takes over the slot; holders of the first keep theirs
    // alive.
    auto& slot = Registry()[shader->name()];
    slot = std::move(shader);
    return true;
}

int Shader::PropertyToID(std::string_view name) {
    auto& ids = PropertyIds();
    if (auto it = ids.find(name); it != ids.end()) return it->second;
    // Counted before the insert, so the first name gets 1 and the second 2.
    const int id = static_cast<int>(ids.size()) + 1;
    ids.emplace(std::string(name), id);
    return id;
}

float Shader::DefaultFloat(int id) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? 0.0f : it->second;
}

Vector4 Shader::DefaultVector(int id) const {
    auto it = vectors_.find(id);
    return it == vectors_.end() ? Vector4(0.0f) : it->second;
}

}  // namespace engine
