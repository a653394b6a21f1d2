#include "Prefs/PlayerPrefs.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

#include "Core/Engine.h"
#include "Core/Json.h"
#include "Core/Log.h"
#include "Core/Statics.h"
#include "Prefs/AtomicFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using PrefValue = std::variant<int, float, std::string>;

struct Entry {
    std::string key;
    PrefValue value;
};

struct Store {
    std::string path;
    std::vector<Entry> entries;
    // Set when an unreadable file could not be moved out of the way: saving would destroy it.
    std::string saveRefusal;
};

constexpr const char* kFileName = "prefs.json";
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
constexpr int kMaxAsideNames = 1000;

Store& State() {
    static Store store;
    return store;
}

const std::string& StorePath() {
    Store& s = State();
    if (s.path.empty()) s.path = (fs::path(Engine::dataFolder()) / kFileName).string();
    return s.path;
}

Entry* Find(const std::string& key) {
    for (Entry& e : State().entries) {
        if (e.key == key) return &e;
    }
    return nullptr;
}

template <class T>
T Get(const std::string& key, T fallback) {
    const Entry* e = Find(key);
    if (!e) return fallback;
    const T* value = std::get_if<T>(&e->value);
    return value ? *value : fallback;
}

bool IsText(const std::string& text) {
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

void Put(const std::string& key, PrefValue value) {
    if (!IsText(key)) {
        Debug::LogWarning("PlayerPrefs: refused a key that is not valid UTF-8 text");
        return;
    }
    if (Entry* e = Find(key)) {
        e->value = std::move(value);
        return;
    }
    State().entries.push_back({key, std::move(value)});
}

const char* TypeName(int) { return "int"; }
const char* TypeName(float) { return "float"; }
const char* TypeName(const std::string&) { return "string"; }

std::string Serialize(const std::vector<Entry>& entries) {
    Json doc = Json::object();
    for (const Entry& e : entries) {
        doc[e.key] = std::visit([](const auto& v) { return Json{{"type", TypeName(v)}, {"value", v}}; }, e.value);
    }
    return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::optional<PrefValue> ReadInt(const Json& v) {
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

std::optional<PrefValue> ReadFloat(const Json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return std::nullopt;
    return float(d);
}

std::optional<PrefValue> ReadValue(const Json& j) {
    if (!j.is_object() || !j.contains("type") || !j.contains("value") || !j.at("type").is_string()) {
        return std::nullopt;
    }
    const std::string& type = j.at("type").get_ref<const std::string&>();
    const Json& value = j.at("value");
    if (type == "int") return ReadInt(value);
    if (type == "float") return ReadFloat(value);
    if (type == "string" && value.is_string()) return value.get<std::string>();
    return std::nullopt;
}

std::optional<std::vector<Entry>> Parse(const std::string& text, std::string& why) {
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        why = "not JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    std::vector<Entry> entries;
    for (const auto& [key, j] : doc.items()) {
        std::optional<PrefValue> value = ReadValue(j);
        if (!value) {
            why = "the entry \"" + key + "\" is not an int, float or string value with its type";
            return std::nullopt;
        }
        entries.push_back({key, std::move(*value)});
    }
    return entries;
}

std::optional<std::string> ReadText(const std::string& path, std::string& why) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        why = "not a regular file";
        return std::nullopt;
    }
    if (fs::file_size(path, error) > kMaxFileBytes) {
        why = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        why = "it cannot be opened or read";
        return std::nullopt;
    }
    return text;
}

std::optional<std::vector<Entry>> ReadStore(const std::string& path, std::string& why) {
    std::optional<std::string> text = ReadText(path, why);
    if (!text) return std::nullopt;
    return Parse(*text, why);
}

bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

std::string FreeAsideName(const std::string& path) {
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        std::string candidate = path + ".unreadable-" + std::to_string(n);
        if (!Exists(candidate)) return candidate;
    }
    return {};
}

void KeepAside(Store& s, const std::string& why) {
    const std::string aside = FreeAsideName(s.path);
    std::error_code error;
    if (!aside.empty()) fs::rename(s.path, aside, error);
    if (aside.empty() || error) {
        s.saveRefusal = "the unreadable file " + s.path + " could not be renamed aside";
        Debug::LogError("PlayerPrefs: " + s.path + " cannot be read (" + why +
                        ") and could not be renamed aside; the store starts empty and will not be saved in this run");
        return;
    }
    Debug::LogError("PlayerPrefs: " + s.path + " cannot be read (" + why + "); kept it as " + aside +
                    " and started with an empty store");
}

}  // namespace

ENGINE_STATIC_RESET([] { PlayerPrefs::Load(); });

void PlayerPrefs::SetInt(const std::string& key, int value) { Put(key, value); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get(key, defaultValue); }

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        Debug::LogWarning("PlayerPrefs: refused a number that is not finite for \"" + key + "\"");
        return;
    }
    Put(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get(key, defaultValue); }

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    if (!IsText(value)) {
        Debug::LogWarning("PlayerPrefs: refused a text that is not valid UTF-8 for \"" + key + "\"");
        return;
    }
    Put(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) { return Find(key) != nullptr; }

void PlayerPrefs::DeleteKey(const std::string& key) {
    std::erase_if(State().entries, [&](const Entry& e) { return e.key == key; });
}

void PlayerPrefs::DeleteAll() { State().entries.clear(); }

bool PlayerPrefs::Save() {
    Store& s = State();
    if (!s.saveRefusal.empty()) {
        Debug::LogError("PlayerPrefs: not saved: " + s.saveRefusal);
        return false;
    }
    const std::string error = AtomicFile::Write(StorePath(), Serialize(s.entries));
    if (error.empty()) return true;
    Debug::LogError("PlayerPrefs: save failed: " + error);
    return false;
}

void PlayerPrefs::Load() {
    Store& s = State();
    s = Store{};
    StorePath();
    if (!Exists(s.path)) return;
    std::string why;
    std::optional<std::vector<Entry>> entries = ReadStore(s.path, why);
    if (!entries) {
        KeepAside(s, why);
        return;
    }
    s.entries = std::move(*entries);
}

std::string PlayerPrefs::filePath() { return StorePath(); }

}  // namespace engine
