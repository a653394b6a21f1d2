// The saved-progress text: read, written and read again, it holds the same records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "Scripts/Core/SaveTasks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<std::vector<std::pair<int, game::ValuesToSave>>> records;
    try {
        records = game::SaveTasks::Read(text);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    if (!records) return 0;
    const std::string written = game::SaveTasks::Write(*records);
    // Compares two written texts, not the input, which may spell the same records differently.
    // This Read stands outside the try, so an exception on text that Write itself produced ends
    // the run as a failure.
    if (game::SaveTasks::Write(*game::SaveTasks::Read(written)) != written) std::abort();
    return 0;
}
