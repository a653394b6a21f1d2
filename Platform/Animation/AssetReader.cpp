#include "Animation/AssetReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Core/Asset.h"
#include "Core/JsonReader.h"
#include "Core/SerializeContext.h"

namespace engine {
namespace {

// 4 * 1048576 = 4194304 bytes.
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

}  // namespace

AssetReader::AssetReader(const Json& json, const std::string& file) : json_(json), file_(file) {}

// The parent's address is stored, so a reader must not be built from a temporary parent that is
// gone before a later Fail.
AssetReader::AssetReader(const Json& json, const AssetReader& parent, std::string_view key, std::size_t index)
    : json_(json), file_(parent.file_), parent_(&parent), key_(key), index_(index) {}

std::string AssetReader::PathFor(const std::string& folder, const std::string& name) {
    const auto path = Assets::PathFor(folder, name, ".json");
    if (!path) throw AssetError(folder + " asset \"" + name + "\": not a valid asset name");
    return *path;
}

std::optional<Json> AssetReader::ReadFile(const std::string& path) {
    std::string text;
    if (!Assets::ReadCapped(path, kMaxFileBytes, text)) return std::nullopt;
    std::string error;
    Json json = JsonReader::Parse(text, true, error);
    if (json.is_discarded()) throw AssetError(path + ": expected a JSON object (" + error + ")");
    if (!json.is_object()) throw AssetError(path + ": expected a JSON object");
    return json;
}

void AssetReader::AppendPlace(std::string& out) const {
    // Parents write first, so the place reads from the root down. The dot is left out while
    // nothing is written yet, which gives "layers" and not ".layers".
    if (parent_) parent_->AppendPlace(out);
    if (!key_.empty()) {
        if (!out.empty()) out += '.';
        out += key_;
    }
    if (index_ != kNoIndex) out += ElementField(index_);
}

void AssetReader::Fail(const std::string& problem) const {
    std::string place;
    AppendPlace(place);
    throw AssetError(file_ + ": " + (place.empty() ? "" : place + ": ") + problem);
}

// A member names its key through the document's own copy of it, which lives as long as the document.
std::optional<AssetReader> AssetReader::Optional(std::string_view key) const {
    const auto it = json_.find(key);
    if (it == json_.cend()) return std::nullopt;
    return AssetReader(it.value(), *this, it.key(), kNoIndex);
}

bool AssetReader::Has(std::string_view key) const { return json_.find(key) != json_.cend(); }

void AssetReader::AllowOnly(std::initializer_list<std::string_view> keys) const {
    // Tested first because the loop asks for keys, which only an object's iterator has.
    if (!json_.is_object()) Fail("expected an object");
    for (auto it = json_.begin(); it != json_.end(); ++it) {
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) Fail("unknown member \"" + it.key() + "\"");
    }
}

AssetReader AssetReader::Member(std::string_view key) const {
    std::optional<AssetReader> member = Optional(key);
    if (!member) Fail("missing \"" + std::string(key) + "\"");
    return *member;
}

std::vector<AssetReader> AssetReader::Elements(std::string_view key, bool required) const {
    std::vector<AssetReader> out;
    const std::optional<AssetReader> array = Optional(key);
    if (!array) {
        // An absent array is an error or an empty list, depending on the caller; a present value
        // that is not an array fails in both cases.
        if (required) Fail("missing \"" + std::string(key) + "\"");
        return out;
    }
    const Json& elements = array->json_;
    if (!elements.is_array()) array->Fail("expected an array");
    out.reserve(elements.size());
    // The parent is this reader and not the local array reader, which ends with this call and
    // would leave the elements pointing at nothing. Key and index together still spell
    // "states[2]".
    for (size_t i = 0; i < elements.size(); ++i) out.push_back(AssetReader(elements[i], *this, array->key_, i));
    return out;
}

AssetReader AssetReader::Element(size_t index) const {
    // Asking for index 2 of a two-element array reports "at least 3".
    if (!json_.is_array() || index >= json_.size()) Fail("expected an array of at least " + std::to_string(index + 1));
    return AssetReader(json_[index], *this, {}, index);
}

const std::string& AssetReader::AsText() const {
    if (!json_.is_string()) Fail("expected a text");
    return json_.get_ref<const std::string&>();
}

bool AssetReader::AsFlag() const {
    if (!json_.is_boolean()) Fail("expected true or false");
    return json_.get<bool>();
}

// The reader from Member is a temporary, but the returned reference points into the JSON document
// and stays valid with it.
const std::string& AssetReader::Text(std::string_view key) const { return Member(key).AsText(); }

std::string AssetReader::Text(std::string_view key, const std::string& fallback) const {
    const std::optional<AssetReader> member = Optional(key);
    // The fallback covers an absent member alone; one of the wrong type still fails, as in the
    // other getters with a fallback.
    return member ? member->AsText() : fallback;
}

double AssetReader::Number(std::string_view key) const { return Member(key).AsNumber(); }

double AssetReader::Number(std::string_view key, double fallback) const {
    const std::optional<AssetReader> member = Optional(key);
    return member ? member->AsNumber() : fallback;
}

bool AssetReader::Flag(std::string_view key, bool fallback) const {
    const std::optional<AssetReader> member = Optional(key);
    return member ? member->AsFlag() : fallback;
}

double AssetReader::AsNumber() const {
    // Whole numbers pass too and are converted to double.
    if (!json_.is_number()) Fail("expected a number");
    const double value = json_.get<double>();
    if (!std::isfinite(value)) Fail("expected a finite number");
    return value;
}

}  // namespace engine
