// The preference store's file format on any bytes: what a read keeps is written and read back
// whole, nothing further dropped or changed; a text that is not a store gives no entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Prefs/PrefsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::PrefsFile;
    const PrefsFile::Contents read = PrefsFile::Parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!read.notAStore.empty()) {
        if (!read.entries.empty() || !read.dropped.empty()) std::abort();
        return 0;
    }
    const PrefsFile::Contents again = PrefsFile::Parse(PrefsFile::Serialize(read.entries));
    if (!again.notAStore.empty() || !again.dropped.empty() || again.entries != read.entries) std::abort();
    return 0;
}
