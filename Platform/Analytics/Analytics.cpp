/*
 * Checks events and their parameters, stamps them with UTC time and keeps each in a bounded queue
 * in memory and as a JSON line appended to a file. The file is opened and closed anew for each
 * event, and renamed aside first when the line would take it past its size limit. One mutex guards
 * the shared state and covers the file work too, so lines from different threads cannot mix.
 * Readiness checks wait in a list until the per-frame pump completes them, creating the default
 * app if the status allows.
 */
#include "Analytics/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <mutex>

#include "Core/BootOptions.h"
#include "Core/Json.h"
#include "Core/Log.h"
#include "Core/Statics.h"

namespace engine {
namespace {

constexpr size_t kMaxNameLength = 40;
// This wording is separate from the check itself: a change to kMaxNameLength or IsValidName has to
// be repeated here.
constexpr const char* kNameRule = "letters, digits and underscores, starting with a letter, at most 40 characters";

struct AnalyticsState {
    std::mutex mutex;
    DependencyStatus status = DependencyStatus::Available;
    std::vector<std::shared_ptr<DependencyCheck>> pending;
    // Whether `pending` holds a check, readable without the lock: a frame with none takes no lock.
    std::atomic<bool> anyPending{false};
    std::shared_ptr<AnalyticsApp> app;
    std::deque<AnalyticsRecord> logged;
    std::string filePath;
    bool writeFailed = false;
};

AnalyticsState& State() {
    static AnalyticsState state;
    return state;
}

std::string Quoted(std::string_view text) {
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char full[48];
    std::snprintf(full, sizeof full, "%.*s.%03dZ", int(length), text, int(millis));
    return full;
}

std::string JsonLine(const AnalyticsRecord& record) {
    Json params = Json::object();
    for (const AnalyticsParameter& p : record.parameters) params[p.name()] = p.ValueAsJson();
    const Json line = {{"name", record.name}, {"params", std::move(params)}, {"time", record.time}};
    // The indent of -1 keeps the record on one line and line breaks inside strings are escaped, so
    // a newline in the file always ends a record. Invalid UTF-8 is replaced instead of making dump
    // throw.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The events file opened for `flags`: a regular file only, never through a link and without
// waiting on a pipe; -1 with the reason in `why` otherwise.
int OpenEvents(const std::string& path, int flags, std::string& why) {
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = errno == ELOOP   ? "a symbolic link, which is not followed"
              : errno == ENXIO ? "not a regular file"
                               : std::strerror(errno);
        return -1;
    }
    struct stat info {};
    // The open flags alone do not rule out a pipe: one that has a reader opens normally. The type
    // is therefore read from the open descriptor, which stays the same file even if the path
    // changes.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        why = "not a regular file";
        return -1;
    }
    return fd;
}

off_t SizeOf(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? info.st_size : 0;
}

// A line of an earlier run that a crash cut short would glue itself to the next event and break
// both for a reader: it is cut off, back to the last whole line, before the first write.
void CutTornTail(const std::string& path) {
    std::string why;
    const int fd = OpenEvents(path, O_RDWR, why);
    if (fd < 0) return;
    const off_t size = SizeOf(fd);
    off_t end = size;
    char chunk[4096];
    bool found = false;
    while (end > 0 && !found) {
        // Searches backwards in steps of up to 4096 bytes. With 5000 bytes and the last newline at
        // offset 4499, the first read starts at 904, 500 bytes are passed over and `end` stops at
        // 4500, just after the newline.
        const off_t from = std::max<off_t>(0, end - off_t(sizeof chunk));
        const ssize_t n = ::pread(fd, chunk, std::size_t(end - from), from);
        // A short or failed read leaves `found` false and `end` above zero, so nothing is cut.
        if (n != end - from) break;
        for (ssize_t i = n; i > 0 && !found; --i) {
            found = chunk[i - 1] == '\n';
            if (!found) --end;
        }
    }
    // An `end` of zero means no newline at all: the whole file is one torn line and is emptied. A
    // file that ends in a newline has `end` equal to `size` and is left alone.
    if ((found || end == 0) && end < size && ::ftruncate(fd, end) == 0) {
        Debug::LogWarning("Analytics: " + path + " ended in a torn line of " + std::to_string(size - end) +
                          " bytes (an earlier run stopped mid-write); it was cut off");
    }
    ::close(fd);
}

// One append of the whole line at `size`, the file's end; a write cut short (a full disk) is
// taken back, so the file keeps whole lines only.
std::string WriteWhole(int fd, const std::string& line, off_t size) {
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    if (written == line.size()) return "";
    // Taken before ftruncate, which may change errno. AppendLine clears errno beforehand, so zero
    // here means that no call gave a reason.
    std::string why = errno != 0 ? std::strerror(errno) : "a short write";
    if (written > 0 && ::ftruncate(fd, size) != 0) return why + ", and the part written could not be taken back";
    return why;
}

// Moves a full file aside, replacing an older one there.
std::string Rotate(const std::string& path, off_t size) {
    const std::string older = path + ".1";
    if (std::rename(path.c_str(), older.c_str()) != 0) return std::string("it is full and ") + std::strerror(errno);
    Debug::Log("Analytics: " + path + " reached " + std::to_string(size) + " bytes; its events moved to " + older +
               " and a new file begins");
    return "";
}

std::string AppendLine(const std::string& path, const std::string& line) {
    std::string why;
    int fd = OpenEvents(path, O_WRONLY | O_APPEND | O_CREAT, why);
    if (fd < 0) return why;
    off_t size = SizeOf(fd);
    // Exactly 1048576 bytes are still allowed: at 1048500 bytes a line of 76 fits, while one of 77
    // moves the file aside. An empty file takes a line of any length.
    if (size > 0 && std::size_t(size) + line.size() > Analytics::kMaxFileBytes) {
        ::close(fd);
        if (why = Rotate(path, size); !why.empty()) return why;
        if (fd = OpenEvents(path, O_WRONLY | O_APPEND | O_CREAT, why); fd < 0) return why;
        size = 0;
    }
    errno = 0;
    why = WriteWhole(fd, line, size);
    // Closing can report a write error that surfaced late; an earlier reason is kept.
    if (::close(fd) != 0 && why.empty()) why = std::strerror(errno);
    return why;
}

// Called with the state locked.
void WriteLine(AnalyticsState& s, const std::string& line) {
    // Runs at the first event after a reset, because the torn tail must be gone before anything is
    // appended.
    if (s.filePath.empty()) {
        s.filePath = (std::filesystem::path(BootOptions::DataFolder()) / "analytics.jsonl").string();
        CutTornTail(s.filePath);
    }
    const std::string why = AppendLine(s.filePath, line + '\n');
    // Only the first failure is logged; later events still try the file.
    if (why.empty() || s.writeFailed) return;
    s.writeFailed = true;
    Debug::LogError("Analytics: cannot write " + s.filePath + " (" + why + "); events are kept in memory only");
}

}  // namespace

ENGINE_STATIC_RESET([] { Analytics::Reset(); });

std::shared_ptr<DependencyCheck> Analytics::CheckAndFixDependenciesAsync() {
    auto check = std::make_shared<DependencyCheck>();
    std::lock_guard lock(State().mutex);
    State().pending.push_back(check);
    State().anyPending.store(true, std::memory_order_release);
    return check;
}

std::shared_ptr<AnalyticsApp> Analytics::DefaultApp() {
    std::shared_ptr<AnalyticsApp> app;
    {
        std::lock_guard lock(State().mutex);
        app = State().app;
    }
    if (!app) Debug::LogWarning("Analytics: the default app exists once a dependency check has found it available");
    return app;
}

void Analytics::LogEvent(std::string_view name) { LogEvent(name, std::vector<Parameter>{}); }

void Analytics::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    if (!IsValidName(name)) {
        Debug::LogWarning("Analytics: event " + Quoted(name) + " dropped: an event name has " + kNameRule);
        return;
    }
    AnalyticsRecord record{std::string(name), {}, UtcNow()};
    for (const Parameter& p : parameters) {
        if (!IsValidName(p.name())) {
            Debug::LogWarning("Analytics: parameter " + Quoted(p.name()) + " of event " + record.name +
                              " dropped: a parameter name has " + kNameRule);
            continue;
        }
        if (record.Find(p.name())) {
            Debug::LogWarning("Analytics: repeated parameter " + p.name() + " of event " + record.name + " dropped");
            continue;
        }
        record.parameters.push_back(p);
    }
    Append(std::move(record));
}

void Analytics::Append(AnalyticsRecord record) {
    // Serialised before locking, so other threads do not wait for it. The queue and the file are
    // then updated under one lock, which keeps both in the same order.
    const std::string line = JsonLine(record);
    AnalyticsState& s = State();
    std::lock_guard lock(s.mutex);
    s.logged.push_back(std::move(record));
    if (s.logged.size() > Analytics::kKeptRecords) s.logged.pop_front();
    WriteLine(s, line);
}

std::vector<AnalyticsRecord> Analytics::Logged() {
    std::lock_guard lock(State().mutex);
    return {State().logged.begin(), State().logged.end()};
}

void Analytics::SetDependencyStatus(DependencyStatus status) {
    std::lock_guard lock(State().mutex);
    State().status = status;
}

bool Analytics::IsValidName(std::string_view name) {
    // The empty test comes first because front() needs a character. level_2 passes, while
    // 2nd_level and _level fail on their first character.
    if (name.empty() || name.size() > kMaxNameLength || !IsLetter(name.front())) return false;
    for (char c : name) {
        if (!IsLetter(c) && !IsDigit(c) && c != '_') return false;
    }
    return true;
}

void Analytics::Pump() {
    std::vector<std::shared_ptr<DependencyCheck>> due;
    DependencyStatus status;
    {
        AnalyticsState& s = State();
        if (!s.anyPending.load(std::memory_order_acquire)) return;
        std::lock_guard lock(s.mutex);
        if (s.pending.empty()) return;
        due.swap(s.pending);
        s.anyPending.store(false, std::memory_order_relaxed);
        status = s.status;
        // Created before any check completes, so a continuation can already fetch it. An existing
        // app is kept, even when a later status is not Available.
        if (status == DependencyStatus::Available && !s.app) s.app = std::make_shared<AnalyticsApp>("default");
    }
    // Runs after the lock is released. Complete waits for its continuations on a worker thread,
    // and one that calls LogEvent or DefaultApp needs this mutex, so holding it here would
    // deadlock.
    for (const auto& check : due) check->Complete(status);
}

void Analytics::Reset() {
    AnalyticsState& s = State();
    std::lock_guard lock(s.mutex);
    s.status = DependencyStatus::Available;
    s.pending.clear();
    s.anyPending.store(false, std::memory_order_relaxed);
    s.app.reset();
    s.logged.clear();
    // An empty path makes the next event look up the data folder again and repeat the torn-line
    // cut.
    s.filePath.clear();
    s.writeFailed = false;
}

}  // namespace engine
