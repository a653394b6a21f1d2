#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

// Something that scenes point to by name (a clip, a controller, a texture, a template). Loaded
// once per run and shared.
class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
};

class Assets {
public:
    using Loader = std::function<std::shared_ptr<Asset>(const std::string& name)>;

    // The folder that holds the asset files.
    static const std::string& root();
    // The file of a named asset: root/folder/name+extension. Names come from scene files, so a
    // name may reach into subfolders of its folder but never out of it: an empty, absolute or
    // backslashed name, or one with an empty, "." or ".." part, gives nothing.
    static std::optional<std::string> PathFor(std::string_view folder, std::string_view name,
                                              std::string_view extension);
    // Closes the folders held open under the old root.
    static void SetRoot(std::string root);
    // The whole of a regular file, read in one go; false when it cannot be opened or read. A file
    // beneath the root is opened through its folder, held open for the run.
    static bool ReadWhole(const std::string& path, std::string& out);
    // The whole of an asset file of at most `maxBytes`; false when no regular file is there, an
    // AssetError when it is larger or cannot be read.
    static bool ReadCapped(const std::string& path, std::size_t maxBytes, std::string& out);
    // Whether a regular file is at `path` (a link to one counts).
    static bool IsFile(const std::string& path);
    // The file at `path` opened for reading, for the caller to close; -1 when it cannot be opened.
    static int Open(const std::string& path);

    // Loaders may throw AssetError for a broken file; a missing one gives nullptr.
    static void RegisterLoader(std::type_index type, Loader loader);
    template <class A>
    static void RegisterLoader(std::function<std::shared_ptr<A>(const std::string&)> loader) {
        RegisterLoader(typeid(A), [loader](const std::string& n) -> std::shared_ptr<Asset> { return loader(n); });
    }

    static std::shared_ptr<Asset> Load(std::type_index type, const std::string& name);
    template <class A>
    static std::shared_ptr<A> Load(const std::string& name) {
        return std::dynamic_pointer_cast<A>(Load(typeid(A), name));
    }
    // Makes an asset made in code findable by name, as if loaded.
    static void Add(std::type_index type, std::shared_ptr<Asset> asset);

    static void ClearCache();
};

}  // namespace engine
