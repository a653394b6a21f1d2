/*
 * Keeps typed preferences in an ordered list in memory and moves them between that list and one
 * JSON file. Load flushes queued saves, resets the store and reads the file again; setters and
 * getters work on the list alone, and Save turns it into text on the calling thread and queues
 * that with the writer. Content that is not a store is renamed aside, and a file that lost entries
 * in reading is copied aside. If that fails, or the file cannot be read at all, saveRefusal blocks
 * Save until a later Load resets it.
 */
#include "Prefs/PlayerPrefs.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Core/BootOptions.h"
#include "Core/Json.h"
#include "Core/Log.h"
#include "Core/Statics.h"
#include "Prefs/PrefsFile.h"
#include "Prefs/SaveWriter.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using PrefValue = PrefsFile::Value;
using Entry = PrefsFile::Entry;

struct Store {
    std::string path;
    std::vector<Entry> entries;
    // Set when an unreadable file could not be moved out of the way: saving would destroy it.
    std::string saveRefusal;
};

constexpr const char* kFileName = "prefs.json";
// 16 * 1048576 = 16777216 bytes; a file of exactly this size is still accepted by both the read
// and Save.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
constexpr int kMaxAsideNames = 1000;

// Built on first use, so callers do not depend on the order in which static objects are
// initialized.
Store& State() {
    static Store store;
    return store;
}

SaveWriter& Writer() {
    static SaveWriter writer("PlayerPrefs");
    return writer;
}

const std::string& StorePath() {
    Store& s = State();
    // The path is worked out once and kept until Load resets the store.
    if (s.path.empty()) s.path = (fs::path(BootOptions::DataFolder()) / kFileName).string();
    return s.path;
}

// The pointer goes into the entries vector, so it must not be kept across a Put of a new key, a
// delete or a Load.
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
    // The stored type must match exactly and nothing is converted: an int 3 asked for as a float
    // gives the fallback.
    const T* value = std::get_if<T>(&e->value);
    return value ? *value : fallback;
}

// Serializing a string makes the JSON library throw on invalid UTF-8, so a trial dump serves as
// the check.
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
        // Overwriting in place keeps the key's position in the order, even when the new value has
        // another type.
        e->value = std::move(value);
        return;
    }
    State().entries.push_back({key, std::move(value)});
}

// What a read of the file found: a store (perhaps with entries that had to be dropped), content
// that is not a store, or a file that could not be read at all.
struct ReadResult {
    // The kind decides the file's fate in Load: NotAStore is moved out of the way, while
    // Unreadable stays where it is, since its content may be intact, and blocks saving.
    enum class Kind { Store, NotAStore, Unreadable } kind = Kind::Store;
    std::vector<Entry> entries;
    std::vector<std::string> dropped;
    std::string why;
};

ReadResult Failure(ReadResult::Kind kind, std::string why) {
    ReadResult r;
    r.kind = kind;
    r.why = std::move(why);
    return r;
}

ReadResult ReadStore(const std::string& path) {
    using Kind = ReadResult::Kind;
    std::error_code error;
    // Does not follow links, so a symbolic link at this path is reported as not a regular file.
    const fs::file_status status = fs::symlink_status(path, error);
    if (error) return Failure(Kind::Unreadable, "it cannot be examined: " + error.message());
    if (!fs::is_regular_file(status)) return Failure(Kind::NotAStore, "not a regular file");
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) return Failure(Kind::Unreadable, "its size cannot be read: " + error.message());
    // Checked before the read, so that an oversized file is not pulled into memory.
    if (size > kMaxFileBytes)
        return Failure(Kind::NotAStore, "larger than " + std::to_string(kMaxFileBytes) + " bytes");
    // Cleared so that a failed open does not report an error left over from an earlier call.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return Failure(Kind::Unreadable, std::string("it cannot be opened: ") + std::strerror(errno));
    std::string text(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
    if (in.bad()) return Failure(Kind::Unreadable, "it cannot be read");
    PrefsFile::Contents contents = PrefsFile::Parse(text);
    if (!contents.notAStore.empty()) return Failure(Kind::NotAStore, contents.notAStore);
    ReadResult r;
    r.entries = std::move(contents.entries);
    r.dropped = std::move(contents.dropped);
    return r;
}

// Missing is the only state of the path that means "no store yet".
bool Missing(const std::string& path, std::string& why) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    // Tested before the error, because a missing file can also set the error code; the other way
    // round, a first run would look like an unreadable file and block saving.
    if (status.type() == fs::file_type::not_found) return true;
    if (error) why = "it cannot be examined: " + error.message();
    return false;
}

bool Exists(const std::string& path) {
    std::error_code error;
    // Looks at the link itself, so a dangling symbolic link also counts as a taken name.
    return fs::exists(fs::symlink_status(path, error));
}

// Takes the lowest free number: with -1 and -2 present it gives -3. An empty result means that
// every number up to the limit is taken.
std::string FreeAsideName(const std::string& path) {
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        std::string candidate = path + ".unreadable-" + std::to_string(n);
        if (!Exists(candidate)) return candidate;
    }
    return {};
}

void RefuseSaves(Store& s, const std::string& why) {
    s.saveRefusal = "the file " + s.path + " could not be read (" + why + ") and is not saved over";
    Debug::LogError("PlayerPrefs: " + s.path + " could not be read (" + why +
                    "); the store starts empty and will not be saved in this run");
}

void KeepAside(Store& s, const std::string& why) {
    const std::string aside = FreeAsideName(s.path);
    std::error_code error;
    // Once renamed, the old content is out of the way and the next save can create a new file at
    // the path.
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

// The next save would lose what was dropped, so the file as it was is copied aside first.
void KeepCopyAside(Store& s, const std::vector<std::string>& dropped) {
    for (const std::string& problem : dropped) Debug::LogError("PlayerPrefs: " + s.path + ": " + problem);
    const std::string aside = FreeAsideName(s.path);
    std::error_code error;
    // Without an overwrite option copy_file fails on an existing target, so an earlier copy is not
    // replaced.
    if (!aside.empty()) fs::copy_file(s.path, aside, error);
    if (aside.empty() || error) {
        s.saveRefusal = "a copy of " + s.path + " could not be kept aside";
        Debug::LogError(
            "PlayerPrefs: a copy of " + s.path +
            " could not be kept aside; the store keeps its other entries and will not be saved in this run");
        return;
    }
    Debug::LogError("PlayerPrefs: kept a copy of " + s.path + " as " + aside + "; the store keeps its other " +
                    std::to_string(s.entries.size()) + " entries");
}

}  // namespace

// Using Load as the reset replaces the values in memory with those of the file, so unsaved changes
// do not carry over.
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
    // Changes memory alone: the file keeps the key until the next Save. A key that is not there is
    // no error.
    std::erase_if(State().entries, [&](const Entry& e) { return e.key == key; });
}

// Leaves saveRefusal as it is, so emptying the store does not make a blocked store savable again.
void PlayerPrefs::DeleteAll() { State().entries.clear(); }

bool PlayerPrefs::Save() {
    Store& s = State();
    if (!s.saveRefusal.empty()) {
        Debug::LogError("PlayerPrefs: not saved: " + s.saveRefusal);
        return false;
    }
    std::string text = PrefsFile::Serialize(s.entries);
    // A larger file would be refused by the next run's read.
    if (text.size() > kMaxFileBytes) {
        Debug::LogError("PlayerPrefs: not saved: the store would take " + std::to_string(text.size()) +
                        " bytes, more than the " + std::to_string(kMaxFileBytes) + " a store may hold");
        return false;
    }
    Writer().Write(StorePath(), std::move(text));
    // True means that the text was queued, not that it is on disk; a write error shows in the log
    // and in the result of Flush.
    return true;
}

bool PlayerPrefs::Flush() { return Writer().Flush(); }

void PlayerPrefs::Load() {
    // Must come before the read, or a save still in the queue would be missing from what is read
    // and then land on the file afterwards.
    Flush();
    Store& s = State();
    s = Store{};
    // Fills s.path, which the reset has just emptied and the code below uses directly.
    StorePath();
    std::string why;
    if (Missing(s.path, why)) {
        if (!why.empty()) RefuseSaves(s, why);
        return;
    }
    // A reason from Missing means that the path could not even be examined, so the file is not
    // opened.
    ReadResult read = why.empty() ? ReadStore(s.path) : Failure(ReadResult::Kind::Unreadable, why);
    if (read.kind == ReadResult::Kind::Unreadable) {
        RefuseSaves(s, read.why);
        return;
    }
    if (read.kind == ReadResult::Kind::NotAStore) {
        KeepAside(s, read.why);
        return;
    }
    // Moved in before the copy is made, because KeepCopyAside logs how many entries the store
    // kept.
    s.entries = std::move(read.entries);
    if (!read.dropped.empty()) KeepCopyAside(s, read.dropped);
}

std::string PlayerPrefs::filePath() { return StorePath(); }

}  // namespace engine
