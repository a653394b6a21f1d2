/*
 * Keeps one progress record per scene index in memory and mirrors the whole set as JSON text in
 * the player preferences. Awake loads it once for the surviving instance, and after that lookups
 * are answered from memory. Each save rewrites the full text, so the stored copy follows the list.
 * Read reports malformed data by throwing std::invalid_argument, which LoadSavedTasks turns into a
 * start without records.
 */
#include "Scripts/Core/SaveTasks.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "Core/GameObject.h"
#include "Core/JsonReader.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Prefs/PlayerPrefs.h"
#include "Scenes/SceneManager.h"

namespace game {
namespace {

// Kept beside the progress when a stored text cannot be read, so the next save does not lose it.
constexpr const char* kUnreadableCopyKey = "Key_SceneSavedData.unreadable";

int ParseKey(const std::string& name) {
    int key = 0;
    const char* end = name.data() + name.size();
    auto [ptr, error] = std::from_chars(name.data(), end, key);
    // from_chars stops quietly at the first foreign character, so the end has to be checked too:
    // "12" gives 12, while "12a", "+5" and numbers beyond int are refused.
    if (name.empty() || error != std::errc() || ptr != end)
        throw std::invalid_argument("a key is not an integer: " + name);
    return key;
}

// An absent member counts as 0, so a record lacking it still loads; a member that is present with
// another type, even null or 3.0, is an error.
int ReadInt(const engine::Json& record, const char* member) {
    if (!record.contains(member)) return 0;
    const engine::Json& v = record[member];
    if (!v.is_number_integer()) throw std::invalid_argument(std::string(member) + " is not an integer");
    // Unsigned values are compared as uint64 first, because one above the int64 range would change
    // its value in the signed conversion. 2147483647 passes, 2147483648 is refused.
    const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
                                             : v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                                   v.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) throw std::invalid_argument(std::string(member) + " is out of range");
    return int(v.get<std::int64_t>());
}

bool ReadBool(const engine::Json& record, const char* member) {
    if (!record.contains(member)) return false;
    const engine::Json& v = record[member];
    if (!v.is_boolean()) throw std::invalid_argument(std::string(member) + " is not true or false");
    return v.get<bool>();
}

}  // namespace

void SaveTasks::Awake() {
    // A copy goes before it loads anything, so the records in the surviving instance remain the
    // ones in use.
    if (Instance && Instance.TryGet() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    LoadSavedTasks();
}

// The member names must match those in Read, which takes an unknown spelling for an absent member
// and would yield 0 or false. Scene indexes become strings because JSON object keys are strings.
std::string SaveTasks::Write(const std::vector<std::pair<int, ValuesToSave>>& records) {
    engine::Json map = engine::Json::object();
    for (const auto& [key, v] : records) {
        map[std::to_string(key)] = {{"segmentIndex", v.segmentIndex},
                                    {"boxesPutDownCount", v.boxesPutDownCount},
                                    {"cleanUpDone", v.cleanUpDone},
                                    {"hasBroom", v.hasBroom},
                                    {"skipBody", v.skipBody}};
    }
    return map.dump(2);
}

std::optional<std::vector<std::pair<int, ValuesToSave>>> SaveTasks::Read(const std::string& text) {
    std::string error;
    const engine::Json parsed = engine::JsonReader::Parse(text, false, error);
    if (parsed.is_discarded()) throw std::invalid_argument(error);
    // A stored null is valid and means no map at all, unlike an empty object, which gives an empty
    // list.
    if (parsed.is_null()) return std::nullopt;
    if (!parsed.is_object()) throw std::invalid_argument("not a map of records");
    // Collected locally, so a bad record further on throws away the whole result and no partial
    // progress reaches sceneSavedData.
    std::vector<std::pair<int, ValuesToSave>> records;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        const engine::Json& r = it.value();
        if (!r.is_object()) throw std::invalid_argument("a record is not an object");
        ValuesToSave v{ReadInt(r, "segmentIndex"), ReadInt(r, "boxesPutDownCount"), ReadBool(r, "cleanUpDone"),
                       ReadBool(r, "hasBroom"), ReadBool(r, "skipBody")};
        const int key = ParseKey(it.key());
        // Different key texts can name the same scene, such as "1" and "01". The one read later
        // replaces the value, which keeps one record per index.
        auto same = std::find_if(records.begin(), records.end(), [&](const auto& e) { return e.first == key; });
        if (same != records.end()) {
            same->second = v;
            continue;
        }
        records.emplace_back(key, v);
    }
    return records;
}

void SaveTasks::LoadSavedTasks() {
    const std::string text = engine::PlayerPrefs::GetString(SAVED_VALUES_KEY, "");
    if (text.empty()) {
        engine::Debug::Log("📚 SaveTasks: no data in Savebox");
        return;
    }
    try {
        if (auto records = Read(text)) sceneSavedData = std::move(*records);
    } catch (const std::invalid_argument& e) {
        engine::Debug::LogWarning(std::string("SaveTasks: the saved progress cannot be read (") + e.what() +
                                  "); starting without records, the unreadable text is kept under " +
                                  kUnreadableCopyKey);
        // The original key still holds the bad text at this point, but the next SaveSceneData
        // overwrites it; this copy is what remains then.
        engine::PlayerPrefs::SetString(kUnreadableCopyKey, text);
        engine::PlayerPrefs::Save();
        return;
    }
    engine::Debug::Log("📚 SaveTasks: loaded " + std::to_string(sceneSavedData.size()) + " entries from Savebox");
}

// Replaces the scene's record or appends a new one, then writes and flushes at once, so progress
// does not wait for the application to quit.
void SaveTasks::SaveSceneData(int sceneIndex, ValuesToSave values) {
    auto it = std::find_if(sceneSavedData.begin(), sceneSavedData.end(),
                           [&](const auto& e) { return e.first == sceneIndex; });
    if (it != sceneSavedData.end()) {
        it->second = values;
    } else {
        sceneSavedData.emplace_back(sceneIndex, values);
    }
    engine::PlayerPrefs::SetString(SAVED_VALUES_KEY, Write(sceneSavedData));
    engine::PlayerPrefs::Save();
    engine::Debug::Log("💾 SaveTasks: saved scene " + std::to_string(sceneIndex) +
                       ", total entries = " + std::to_string(sceneSavedData.size()));
}

bool SaveTasks::LoadSceneData(int sceneIndex, std::optional<ValuesToSave>& values) const {
    auto it = std::find_if(sceneSavedData.begin(), sceneSavedData.end(),
                           [&](const auto& e) { return e.first == sceneIndex; });
    // On a miss values is left untouched, so the caller has to go by the returned bool.
    if (it == sceneSavedData.end()) return false;
    values = it->second;
    return true;
}

// Clears both the stored text and the list; with the list left filled, the next save would bring
// the old records back. A kept unreadable copy stays where it is.
void SaveTasks::ClearData() {
    engine::PlayerPrefs::DeleteKey(SAVED_VALUES_KEY);
    engine::PlayerPrefs::Save();
    sceneSavedData.clear();
    engine::Debug::Log("🧹 SaveTasks: cleared all data");
}

ENGINE_REGISTER_TYPE(SaveTasks, engine::Behaviour);

}  // namespace game
