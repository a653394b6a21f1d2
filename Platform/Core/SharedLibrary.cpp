/*
 * Opens shared libraries through dlopen, binding every symbol at once, so an unresolved function
 * fails here, not later.
 */
#include "Core/SharedLibrary.h"

namespace engine {

void* SharedLibrary::Open(const std::string& file, std::string& why) {
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library) return library;
    const char* loader = dlerror();
    why = loader ? loader : "unknown error";
    return nullptr;
}

}  // namespace engine
