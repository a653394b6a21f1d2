#include "Animation/AssetReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Core/Asset.h"
#include "Core/SerializeContext.h"

namespace engine {
namespace {

constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

}  // namespace

AssetReader::AssetReader(const Json& json, std::string file, std::string where)
    : json_(json), file_(std::move(file)), where_(std::move(where)) {}

std::string AssetReader::PathFor(const std::string& folder, const std::string& name) {
    const auto path = Assets::PathFor(folder, name, ".json");
    if (!path) throw AssetError(folder + " asset \"" + name + "\": not a valid asset name");
    return *path;
}

std::optional<Json> AssetReader::ReadFile(const std::string& path) {
    std::string text;
    if (!Assets::ReadCapped(path, kMaxFileBytes, text)) return std::nullopt;
    Json json = Json::parse(text, nullptr, false, true);
    if (json.is_discarded() || !json.is_object()) throw AssetError(path + ": expected a JSON object");
    return json;
}

void AssetReader::Fail(const std::string& problem) const {
    throw AssetError(file_ + ": " + (where_.empty() ? "" : where_ + ": ") + problem);
}

bool AssetReader::Has(std::string_view key) const { return json_.is_object() && json_.contains(key); }

void AssetReader::AllowOnly(std::initializer_list<std::string_view> keys) const {
    if (!json_.is_object()) Fail("expected an object");
    for (auto it = json_.begin(); it != json_.end(); ++it) {
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) Fail("unknown member \"" + it.key() + "\"");
    }
}

AssetReader AssetReader::Child(const Json& json, const std::string& part) const {
    return AssetReader(json, file_, where_.empty() || part.front() == '[' ? where_ + part : where_ + "." + part);
}

AssetReader AssetReader::Member(std::string_view key) const {
    if (!Has(key)) Fail("missing \"" + std::string(key) + "\"");
    return Child(json_[std::string(key)], std::string(key));
}

std::vector<AssetReader> AssetReader::Elements(std::string_view key, bool required) const {
    std::vector<AssetReader> out;
    if (!Has(key)) {
        if (required) Fail("missing \"" + std::string(key) + "\"");
        return out;
    }
    const Json& array = json_[std::string(key)];
    if (!array.is_array()) Child(array, std::string(key)).Fail("expected an array");
    const AssetReader elements = Child(array, std::string(key));
    for (size_t i = 0; i < array.size(); ++i) out.push_back(elements.Element(i));
    return out;
}

AssetReader AssetReader::Element(size_t index) const {
    if (!json_.is_array() || index >= json_.size()) Fail("expected an array of at least " + std::to_string(index + 1));
    return Child(json_[index], ElementField(index));
}

std::string AssetReader::Text(std::string_view key) const {
    const AssetReader member = Member(key);
    if (!member.json_.is_string()) member.Fail("expected a text");
    return member.json_.get<std::string>();
}

std::string AssetReader::Text(std::string_view key, const std::string& fallback) const {
    return Has(key) ? Text(key) : fallback;
}

double AssetReader::Number(std::string_view key) const { return Member(key).AsNumber(); }

double AssetReader::Number(std::string_view key, double fallback) const { return Has(key) ? Number(key) : fallback; }

bool AssetReader::Flag(std::string_view key, bool fallback) const {
    if (!Has(key)) return fallback;
    const AssetReader member = Member(key);
    if (!member.json_.is_boolean()) member.Fail("expected true or false");
    return member.json_.get<bool>();
}

double AssetReader::AsNumber() const {
    if (!json_.is_number()) Fail("expected a number");
    const double value = json_.get<double>();
    if (!std::isfinite(value)) Fail("expected a finite number");
    return value;
}

}  // namespace engine
