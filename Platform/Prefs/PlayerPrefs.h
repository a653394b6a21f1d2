#pragma once

#include <string>

namespace engine {

// The preference store: int, float and string values by key, kept in one JSON file in the data
// folder, each value with its type, in the order the keys were first set. The file is read at
// every boot and written only by Save. A get of a key that holds another type gives the default.
// Main thread only; the file is written by the store's worker thread.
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

    // Takes the values as they are now and hands them to the worker, which replaces the file
    // atomically, save after save in order; a save still waiting when the next comes is dropped
    // for it. A write that fails is logged, the previous file stays as it was, and the values stay
    // in memory for a later save. False, with a log line, when the store may not be saved at all.
    static bool Save();
    // Waits until every save is on disk; true when the file holds the last one. The engine
    // flushes when the application pauses and at its shutdown, and so does every boot before its read.
    static bool Flush();

    // Reads the file again, dropping what was not saved. A file that cannot be read is renamed
    // aside (prefs.json.unreadable-<n>) and the store starts empty.
    static void Load();
    static std::string filePath();
};

}  // namespace engine
