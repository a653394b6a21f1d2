// The runner's script reader: a bad script is a ScriptError naming its line, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "hotel/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)hotel::Script::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    } catch (const hotel::ScriptError&) {
    }
    return 0;
}
