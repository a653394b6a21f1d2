#include "Core/Asset.h"

#include <filesystem>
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

std::optional<std::string> Assets::PathFor(std::string_view folder, std::string_view name, std::string_view extension) {
    if (name.empty() || name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    const std::filesystem::path relative(name);
    if (relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    for (const auto& part : relative) {
        if (part.empty() || part == "." || part == "..") return std::nullopt;
    }
    return (std::filesystem::path(root()) / folder / (std::string(name) + std::string(extension))).string();
}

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
