/*
 * Turns an asset's text into a JSON object through three gates: the capped read, the parse and the
 * check of the root's type, so a caller told true can look up keys at once.
 */
#include "Rendering/AssetFile.h"

#include "Core/Asset.h"
#include "Core/JsonReader.h"
#include "Core/SerializeContext.h"

namespace engine {

bool AssetFile::ReadJson(const std::string& path, Json& out) {
    std::string text;
    if (!Assets::ReadCapped(path, kMaxJsonBytes, text)) return false;
    std::string error;
    out = JsonReader::Parse(text, true, error);
    if (out.is_discarded()) throw AssetError(path + ": expected a JSON object (" + error + ")");
    if (!out.is_object()) throw AssetError(path + ": expected a JSON object");
    return true;
}

}  // namespace engine
