/*
 * Reads a JSON object of layer names and numbers and adds them to the names LayerMask holds.
 * LoadFrom checks the file as a whole, then each entry's form, and hands good entries to Apply,
 * which checks them against names already set. Entries take effect one by one, so a skipped one
 * undoes nothing before it.
 */
#include "Physics/PhysicsLayers.h"

#include "Core/Asset.h"
#include "Core/Json.h"
#include "Core/JsonReader.h"
#include "Core/LayerMask.h"
#include "Core/Log.h"
#include "Core/SerializeContext.h"

namespace engine {

void PhysicsLayers::LoadFrom(const std::string& path) {
    std::string text;
    try {
        if (!Assets::ReadCapped(path, kMaxFileBytes, text)) return;
    } catch (const AssetError& e) {
        Debug::LogError(std::string("Layer names ") + e.what() + "; built-in names kept");
        return;
    }
    std::string error;
    const Json document = JsonReader::Parse(text, true, error);
    // The order matters: `document` is const, so "layers" may be indexed only once it is known to
    // be there.
    if (document.is_discarded() || !document.is_object() || !document.contains("layers") ||
        !document["layers"].is_object()) {
        Debug::LogError("Layer names " + path + R"(: expected {"layers": {"Name": number, ...}}; built-in names kept)");
        return;
    }
    for (const auto& [name, layer] : document["layers"].items()) {
        // The range is checked in 64 bits, before the narrowing to int below; 4294967304 could
        // otherwise pass as layer 8.
        if (!layer.is_number_integer() || layer.get<int64_t>() < 0 || layer.get<int64_t>() > 31 || name.empty()) {
            Debug::LogError("Layer names " + path + ": \"" + name + "\" needs a layer number from 0 to 31; skipped");
            continue;
        }
        Apply(name, layer.get<int>(), path);
    }
}

void PhysicsLayers::Apply(const std::string& name, int layer, const std::string& path) {
    const std::string existing = LayerMask::LayerToName(layer);
    // With layer 8 named "Player", an entry "Enemy": 8 stops here, while "Player": 8 goes through
    // and sets the same name again.
    if (!existing.empty() && existing != name) {
        Debug::LogWarning("Layer names " + path + ": layer " + std::to_string(layer) + " is already \"" + existing +
                          "\"; \"" + name + "\" skipped");
        return;
    }
    const int named = LayerMask::NameToLayer(name);
    // Keeps a name on one layer: with "Player" on 8, "Player": 9 is skipped even if 9 is unnamed.
    if (named >= 0 && named != layer) {
        Debug::LogWarning("Layer names " + path + ": \"" + name + "\" is already layer " + std::to_string(named) +
                          "; layer " + std::to_string(layer) + " skipped");
        return;
    }
    LayerMask::SetLayerName(layer, name);
}

}  // namespace engine
