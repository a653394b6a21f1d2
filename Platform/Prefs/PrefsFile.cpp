/*
 * Turns preference entries into JSON text and back, checking the type and range of each value on
 * the way in. Parse first uses JsonReader to learn whether the text is an object at all, then has
 * TopLevelEntries parse it again to see its members in order, repeated keys included. ReadValue
 * decides which members are usable; a bad one is noted in dropped and the others are still read.
 */
#include "Prefs/PrefsFile.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "Core/Json.h"
#include "Core/JsonReader.h"

namespace engine {
namespace {

using Value = PrefsFile::Value;

// Serialize picks the overload by the type held in the variant. The names must match those
// ReadValue compares, or saved entries would be dropped at the next read.
const char* TypeName(int) { return "int"; }
const char* TypeName(float) { return "float"; }
const char* TypeName(const std::string&) { return "string"; }

std::optional<Value> ReadInt(const Json& v) {
    // Comes first because is_number_integer is also true for unsigned numbers. Comparing at 64
    // bits refuses 2147483648 instead of letting it wrap to a negative int.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= std::uint64_t(std::numeric_limits<int>::max())) return int(u);
        return std::nullopt;
    }
    if (!v.is_number_integer()) return std::nullopt;
    const auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return int(i);
}

std::optional<Value> ReadFloat(const Json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    // The range is checked before the cast, since converting a double beyond float's range is
    // undefined. So 1e39 is refused, while a whole number such as 3 is accepted as 3.0f.
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return std::nullopt;
    return float(d);
}

std::optional<Value> ReadValue(const Json& j) {
    // The shape is checked first because at and get_ref throw on a missing member or a wrong type.
    if (!j.is_object() || !j.contains("type") || !j.contains("value") || !j.at("type").is_string()) {
        return std::nullopt;
    }
    const auto& type = j.at("type").get_ref<const std::string&>();
    const Json& value = j.at("value");
    if (type == "int") return ReadInt(value);
    if (type == "float") return ReadFloat(value);
    if (type == "string" && value.is_string()) return value.get<std::string>();
    return std::nullopt;
}

// The top-level entries in file order, duplicates included (the parsed object keeps only the last).
std::vector<std::pair<std::string, Json>> TopLevelEntries(const std::string& text) {
    std::vector<std::pair<std::string, Json>> entries;
    std::string key;
    const Json whole = Json::parse(
        text,
        [&](int depth, Json::parse_event_t event, Json& parsed) {
            // For {"a": {"type": "int", "value": 1}} the key a arrives at depth 1, the inner
            // members at depth 2 are passed over, and the end of the inner object, again at depth
            // 1, adds a with the whole object.
            if (depth == 1 && event == Json::parse_event_t::key) key = parsed.get<std::string>();
            const bool ended = event == Json::parse_event_t::value || event == Json::parse_event_t::object_end ||
                               event == Json::parse_event_t::array_end;
            if (depth == 1 && ended) entries.emplace_back(key, parsed);
            return true;
        },
        false);
    // Elements of a top-level array also arrive at depth 1, but without a key, so the list counts
    // only when the root is an object.
    return whole.is_object() ? entries : std::vector<std::pair<std::string, Json>>{};
}

}  // namespace

PrefsFile::Contents PrefsFile::Parse(const std::string& text) {
    Contents read;
    std::string error;
    const Json doc = JsonReader::Parse(text, false, error);
    if (doc.is_discarded()) {
        read.notAStore = error;
        return read;
    }
    if (!doc.is_object()) {
        read.notAStore = "not a JSON object";
        return read;
    }
    for (const auto& [key, j] : TopLevelEntries(text)) {
        std::optional<Value> value = ReadValue(j);
        // Replacing invalid UTF-8 keeps this dump, which is only for messages, from throwing.
        const std::string shown = j.dump(-1, ' ', false, Json::error_handler_t::replace);
        if (!value) {
            read.dropped.push_back("the entry \"" + key + "\" (" + shown +
                                   ") is not an int, float or string value with its type");
            continue;
        }
        Entry* same = nullptr;
        for (Entry& e : read.entries) same = e.key == key ? &e : same;
        if (!same) {
            read.entries.push_back({key, std::move(*value)});
            continue;
        }
        read.dropped.push_back("the key \"" + key + "\" appears twice; the later value " + shown +
                               " replaces the earlier");
        // The later value takes the earlier one's place in the order: a=1, b=2, a=3 reads as a=3,
        // b=2. An invalid repeat was skipped above and leaves the earlier value standing.
        same->value = std::move(*value);
    }
    return read;
}

std::string PrefsFile::Serialize(const std::vector<Entry>& entries) {
    Json doc = Json::object();
    for (const Entry& e : entries) {
        // A list of pairs that each start with a string becomes a JSON object, so an int 3 is
        // written as {"type": "int", "value": 3}.
        doc[e.key] = std::visit([](const auto& v) { return Json{{"type", TypeName(v)}, {"value", v}}; }, e.value);
    }
    return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace engine
