#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Json.h"

namespace engine {

// Reads one member after another of an animation asset file; every refusal throws AssetError
// naming the file and the place in it ("layers[0].states[2].length: ..."). A reader of a member
// or an element points back to the reader it came from and spells out its place only when it
// refuses, so the file's name, the JSON it reads and every reader it came from outlive it.
class AssetReader {
public:
    AssetReader(const Json& json, const std::string& file);

    // <assets root>/<folder>/<name>.json; throws AssetError for a name that leaves the folder.
    static std::string PathFor(const std::string& folder, const std::string& name);
    // The file's JSON object (comments allowed); nothing when there is no such file. Throws
    // AssetError for a file that cannot be read, is too large or is not a JSON object.
    static std::optional<Json> ReadFile(const std::string& path);

    const Json& json() const { return json_; }
    const std::string& file() const { return file_; }
    [[noreturn]] void Fail(const std::string& problem) const;

    bool Has(std::string_view key) const;
    // Refuses members other than these, so a misspelt key is not silently ignored.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;
    AssetReader Member(std::string_view key) const;
    // The elements of an array member; none when the member is absent and not required.
    std::vector<AssetReader> Elements(std::string_view key, bool required) const;
    // An element of this array.
    AssetReader Element(size_t index) const;

    // The text as it stands in the JSON.
    const std::string& Text(std::string_view key) const;
    std::string Text(std::string_view key, const std::string& fallback) const;
    double Number(std::string_view key) const;
    double Number(std::string_view key, double fallback) const;
    bool Flag(std::string_view key, bool fallback) const;
    // This value itself.
    double AsNumber() const;

private:
    static constexpr std::size_t kNoIndex = std::size_t(-1);

    // The reader of `json`, found in `parent` as its member `key`, its element `index`, or as
    // the element `index` of its member `key`.
    AssetReader(const Json& json, const AssetReader& parent, std::string_view key, std::size_t index);
    std::optional<AssetReader> Optional(std::string_view key) const;
    const std::string& AsText() const;
    bool AsFlag() const;
    void AppendPlace(std::string& out) const;

    const Json& json_;
    const std::string& file_;
    const AssetReader* parent_ = nullptr;
    std::string_view key_;
    std::size_t index_ = kNoIndex;
};

}  // namespace engine
