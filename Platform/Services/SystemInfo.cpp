/*
 * Answers each question about the machine through Read, which tries the override, then the kept
 * reading, and only then the environment variable and the machine. The first answer from either of
 * those two is stored, so a later change to the variable goes unseen until the state is reset. All
 * of it lives in one Values object, indexed by SystemValue.
 */
#include "Services/SystemInfo.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <thread>

#include "Core/Log.h"
#include "Core/Statics.h"

namespace engine {
namespace {

constexpr size_t kValueCount = 3;
constexpr std::uint64_t kBytesPerMegabyte = 1024 * 1024;

struct Values {
    std::array<std::optional<int>, kValueCount> overrides;
    std::array<std::optional<int>, kValueCount> readings;
};

Values& State() {
    static Values values;
    return values;
}

// Larger values become the greatest int instead of wrapping to a negative number.
int ClampToInt(std::uint64_t value) {
    return int(std::min<std::uint64_t>(value, std::uint64_t(std::numeric_limits<int>::max())));
}

// Reads label, number and unit in threes until the total turns up. The number is in kB, so
// 16384000 gives 16000 megabytes.
int MachineMemory() {
    std::ifstream in("/proc/meminfo");
    std::string label;
    std::uint64_t kilobytes = 0;
    std::string unit;
    while (in >> label >> kilobytes >> unit) {
        if (label == "MemTotal:") return ClampToInt(kilobytes / 1024);
    }
    Debug::LogWarning("SystemInfo: /proc/meminfo gives no total; the system memory reads as 0");
    return 0;
}

// Only some drivers (amdgpu among them) publish the video memory's size; others leave it unknown.
int MachineGraphicsMemory() {
    // With the error code, a missing directory gives an empty loop and a size of 0 instead of an
    // exception.
    std::error_code error;
    std::uint64_t largest = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/drm", error)) {
        const std::string name = entry.path().filename().string();
        // Keeps cards such as "card0" and skips their connectors, such as "card0-HDMI-A-1".
        if (name.rfind("card", 0) != 0 || name.find('-') != std::string::npos) continue;
        std::ifstream in(entry.path() / "device" / "mem_info_vram_total");
        std::uint64_t bytes = 0;
        // With several cards the largest one counts, not their sum.
        if (in >> bytes) largest = std::max(largest, bytes);
    }
    return ClampToInt(largest / kBytesPerMegabyte);
}

int MachineProcessorCount() { return ClampToInt(std::thread::hardware_concurrency()); }

struct Source {
    const char* variable;
    int (*machine)();
};

// The rows must stand in the order of SystemValue, whose number is the index; a new value needs a
// row here and a higher kValueCount.
const Source& SourceOf(SystemValue which) {
    static const Source sources[kValueCount] = {
        {"HOTEL_SYSTEM_MEMORY_MB", MachineMemory},
        {"HOTEL_GRAPHICS_MEMORY_MB", MachineGraphicsMemory},
        {"HOTEL_PROCESSOR_COUNT", MachineProcessorCount},
    };
    return sources[size_t(which)];
}

std::optional<int> FromEnvironment(const char* variable) {
    const char* text = std::getenv(variable);
    if (!text || !*text) return std::nullopt;
    const char* end = text + std::strlen(text);
    int value = 0;
    const auto [stop, error] = std::from_chars(text, end, value);
    // The whole text must be a number that fits an int: "8192" is taken, while "8192MB" stops at
    // the M and is refused.
    if (error == std::errc{} && stop == end) return value;
    Debug::LogWarning(std::string("SystemInfo: ") + variable + " is not a whole number; using the machine's value");
    return std::nullopt;
}

int Read(SystemValue which) {
    Values& s = State();
    const auto i = size_t(which);
    // Checked ahead of the kept reading, so an override also works after the value was first asked
    // for.
    if (s.overrides[i]) return *s.overrides[i];
    if (!s.readings[i]) {
        const Source& source = SourceOf(which);
        const std::optional<int> fromEnvironment = FromEnvironment(source.variable);
        s.readings[i] = fromEnvironment ? *fromEnvironment : source.machine();
    }
    return *s.readings[i];
}

}  // namespace

ENGINE_STATIC_RESET([] { State() = Values{}; });

int SystemInfo::systemMemorySize() { return Read(SystemValue::SystemMemorySize); }
int SystemInfo::graphicsMemorySize() { return Read(SystemValue::GraphicsMemorySize); }
int SystemInfo::processorCount() { return Read(SystemValue::ProcessorCount); }

void SystemInfo::Override(SystemValue which, int value) { State().overrides[size_t(which)] = value; }

}  // namespace engine
