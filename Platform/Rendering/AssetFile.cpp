/*
 * Loads a size-capped JSON object, keeping an absent file, which gives false, apart from contents
 * of the wrong form, which throw.
 */
#include "Rendering/AssetFile.h"

#include "Core/Asset.h"
#include "Core/SerializeContext.h"

namespace engine {

bool AssetFile::ReadJson(const std::string& path, Json& out) {
    std::string text;
    if (!Assets::ReadCapped(path, kMaxJsonBytes, text)) return false;
    out = Json::parse(text, nullptr, false, true);
    if (out.is_discarded() || !out.is_object()) throw AssetError(path + ": expected a JSON object");
    return true;
}

}  // namespace engine
