/*
 * Loads a volume profile from JSON, checking the whole document before any setting is stored. The
 * registered loader turns an asset name into a path, reads the document and passes it to FromJson,
 * whose errors carry that path.
 */
#include "Rendering/VolumeProfile.h"

#include <memory>

#include "Core/Asset.h"
#include "Core/SerializeContext.h"
#include "Rendering/AssetFile.h"

namespace engine {
namespace {

// Accepts 2.0, true or [0, 0, 0, 1]; refuses texts, null, an empty array and arrays holding
// anything but numbers, such as [true].
bool IsParameter(const Json& value) {
    if (value.is_number() || value.is_boolean()) return true;
    if (!value.is_array() || value.empty()) return false;
    for (const Json& n : value)
        if (!n.is_number()) return false;
    return true;
}

std::shared_ptr<VolumeProfile> LoadVolumeProfileAsset(const std::string& name) {
    const auto path = Assets::PathFor("Volumes", name, ".json");
    if (!path) throw AssetError("volume profile \"" + name + "\": not a valid asset name");
    Json document;
    // A failed read gives nullptr, unlike a bad name or a wrong shape, which throw.
    if (!AssetFile::ReadJson(*path, document)) return nullptr;
    return VolumeProfile::FromJson(document, *path);
}

const bool registered = [] {
    Assets::RegisterLoader<VolumeProfile>(LoadVolumeProfileAsset);
    return true;
}();

}  // namespace

std::shared_ptr<VolumeProfile> VolumeProfile::FromJson(const Json& document, const std::string& file) {
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "effects") throw AssetError(file + ": unknown key \"" + it.key() + "\"");
    auto profile = std::make_shared<VolumeProfile>();
    // Effects are optional, and the check must precede the look-up below: indexing a const
    // document by a missing key is not allowed.
    if (!document.contains("effects")) return profile;
    const Json& effects = document["effects"];
    if (!effects.is_object()) throw AssetError(file + ": \"effects\" must be an object");
    for (const auto& [effect, parameters] : effects.items()) {
        if (!parameters.is_object()) throw AssetError(file + ": effects." + effect + " must be an object");
        for (const auto& [parameter, value] : parameters.items())
            if (!IsParameter(value))
                throw AssetError(file + ": effects." + effect + "." + parameter +
                                 ": expected a number, a boolean or an array of numbers");
    }
    // Copied after the loop, so the profile does not depend on the document's lifetime.
    profile->effects_ = effects;
    return profile;
}

}  // namespace engine
