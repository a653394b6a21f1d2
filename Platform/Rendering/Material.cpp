/*
 * Loads materials from JSON and answers property reads. The loader is registered during static
 * initialisation; it finds the shader first, then writes the file's floats and vectors through the
 * same setters scripts use. Malformed content throws AssetError, while a file that ReadJson
 * reports as absent gives null. A read looks at the material's own values, then the shader's
 * default.
 */
#include "Rendering/Material.h"

#include "Core/Asset.h"
#include "Core/SerializeContext.h"
#include "Rendering/AssetFile.h"

namespace engine {
namespace {

// A missing member yields a shared empty object, so the callers can loop over the result without a
// check. The static gives the returned reference something lasting to point at.
const Json& ObjectMember(const Json& document, const char* key, const std::string& path) {
    static const Json empty = Json::object();
    if (!document.contains(key)) return empty;
    const Json& member = document[key];
    if (!member.is_object()) throw AssetError(path + ": \"" + key + "\" must be an object");
    return member;
}

// Components past the end of the array stay 0: [1, 0.5] reads as (1, 0.5, 0, 0).
Vector4 ReadVector(const Json& value, const std::string& what) {
    if (!value.is_array() || value.empty() || value.size() > 4) throw AssetError(what + ": expected 1 to 4 numbers");
    Vector4 v(0.0f);
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) throw AssetError(what + ": expected 1 to 4 numbers");
        v[static_cast<int>(i)] = value[i].get<float>();
    }
    return v;
}

// Without this check a misspelt "float" block would be ignored and the shader's defaults used
// silently.
void CheckKeys(const Json& document, const std::string& path) {
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.key() != "shader" && it.key() != "floats" && it.key() != "vectors")
            throw AssetError(path + ": unknown key \"" + it.key() + "\"");
    }
}

std::shared_ptr<Material> LoadMaterialAsset(const std::string& name) {
    const auto path = Assets::PathFor("Materials", name, ".json");
    if (!path) throw AssetError("material \"" + name + "\": not a valid asset name");
    Json document;
    if (!AssetFile::ReadJson(*path, document)) return nullptr;
    CheckKeys(document, *path);
    if (!document.contains("shader") || !document["shader"].is_string())
        throw AssetError(*path + ": \"shader\" must name a shader");
    const std::string shaderName = document["shader"].get<std::string>();
    auto shader = Shader::Find(shaderName);
    if (!shader) throw AssetError(*path + ": no shader named \"" + shaderName + "\"");
    auto material = std::make_shared<Material>(std::move(shader));
    for (const auto& [property, value] : ObjectMember(document, "floats", *path).items()) {
        if (!value.is_number()) throw AssetError(*path + ": floats." + property + ": expected a number");
        material->SetFloat(property, value.get<float>());
    }
    for (const auto& [property, value] : ObjectMember(document, "vectors", *path).items())
        material->SetVector(property, ReadVector(value, *path + ": vectors." + property));
    return material;
}

// Initialising this constant is what registers the loader; its value carries no information.
const bool registered = [] {
    Assets::RegisterLoader<Material>(LoadMaterialAsset);
    return true;
}();

}  // namespace

Material::Material(std::shared_ptr<const Shader> shader) : shader_(std::move(shader)) {}

// A material without a shader is allowed: unset properties then read as 0.
float Material::GetFloat(int id) const {
    if (auto it = floats_.find(id); it != floats_.end()) return it->second;
    return shader_ ? shader_->DefaultFloat(id) : 0.0f;
}

Vector4 Material::GetVector(int id) const {
    if (auto it = vectors_.find(id); it != vectors_.end()) return it->second;
    return shader_ ? shader_->DefaultVector(id) : Vector4(0.0f);
}

}  // namespace engine
