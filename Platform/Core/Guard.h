#pragma once

#include <exception>
#include <string_view>

namespace engine {

// The one place where callbacks into game code are caught: an exception becomes an error line
// naming its type, the object and the callback, and the caller goes on.
class Guard {
public:
    template <class F>
    static bool Run(std::string_view objectName, std::string_view callback, F&& f) {
        try {
            f();
            return true;
        } catch (...) {
            Report(objectName, callback, std::current_exception());
            return false;
        }
    }
    static void Report(std::string_view objectName, std::string_view callback, std::exception_ptr error);
};

}  // namespace engine
