// The preference store's reader on any file: nothing is lost, whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzBoot.h"
#include "Prefs/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::BootOnce();
    std::filesystem::remove_all(fuzz::DataFolder());
    std::filesystem::create_directories(fuzz::DataFolder());
    const std::string file = engine::PlayerPrefs::filePath();
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    engine::PlayerPrefs::Load();
    // The reader moves a file aside or leaves it; it never changes a byte of it.
    std::string kept = file;
    if (!std::filesystem::exists(kept)) kept = file + ".unreadable-1";
    std::ifstream in(kept, std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (after != std::string(reinterpret_cast<const char*>(data), size)) std::abort();
    return 0;
}
