#pragma once

#include <dlfcn.h>

#include <string>

namespace engine {

// A library opened while the program runs, for a part that a run may never need. It stays open for
// the rest of the process: what it made may outlive any one use.
class SharedLibrary {
public:
    // The library at `file` (a name the loader searches for, or a path); null, with the loader's
    // reason in `why`, when it cannot be opened.
    static void* Open(const std::string& file, std::string& why);

    // Points `function` at the library's `name`; false when the library lacks it.
    template <class F>
    static bool Bind(void* library, const char* name, F& function) {
        function = reinterpret_cast<F>(dlsym(library, name));
        return function != nullptr;
    }
};

}  // namespace engine
