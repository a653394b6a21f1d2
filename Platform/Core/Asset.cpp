#include "Core/Asset.h"

#include <map>
#include <utility>

namespace engine {
namespace {

struct AssetState {
    std::string root = "Assets";
    std::map<std::type_index, Assets::Loader> loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
};

AssetState& State() {
    static AssetState state;
    return state;
}

}  // namespace

const std::string& Assets::root() { return State().root; }
void Assets::SetRoot(std::string root) { State().root = std::move(root); }

void Assets::RegisterLoader(std::type_index type, Loader loader) { State().loaders[type] = std::move(loader); }

std::shared_ptr<Asset> Assets::Load(std::type_index type, const std::string& name) {
    AssetState& s = State();
    auto key = std::make_pair(type, name);
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) return nullptr;
    std::shared_ptr<Asset> asset = loader->second(name);
    if (!asset) return nullptr;
    asset->name = name;
    s.cache[key] = asset;
    return asset;
}

void Assets::Add(std::type_index type, std::shared_ptr<Asset> asset) {
    State().cache[std::make_pair(type, asset->name)] = std::move(asset);
}

void Assets::ClearCache() { State().cache.clear(); }

}  // namespace engine
