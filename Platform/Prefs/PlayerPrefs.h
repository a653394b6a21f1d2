#pragma once

#include <string>

namespace engine {

// The preference store: int, float and string values by key, kept in one JSON file in the data
// folder, each value with its type, in the order the keys were first set. The file is read at
// every boot and written only by Save. A get of a key that holds another type gives the default.
// Main thread only.
class PlayerPrefs {
public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    // Only finite values are stored: JSON has no room for the others.
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    // Keys and texts that are not valid UTF-8 are refused with a warning.
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Replaces the file atomically. On failure the error is logged, the previous file stays as it
    // was, and the values stay in memory for a later save.
    static bool Save();

    // Reads the file again, dropping what was not saved. A file that cannot be read is renamed
    // aside (prefs.json.unreadable-<n>) and the store starts empty.
    static void Load();
    static std::string filePath();
};

}  // namespace engine
