/*
 * Turns a caught exception into one error line, such as "std::runtime_error in Update of 'Door':
 * no key".
 */
#include "Core/Guard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "Core/Log.h"

namespace engine {
namespace {

std::string Demangle(const char* name) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

}  // namespace

void Guard::Report(std::string_view objectName, std::string_view callback, std::exception_ptr error) {
    std::string type = "unknown exception";
    std::string what;
    try {
        // Rethrowing is how the type behind the pointer is recovered; anything not derived from
        // std::exception keeps "unknown exception" and no message.
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& e) {
        type = Demangle(typeid(e).name());
        what = e.what();
    } catch (...) {
    }
    std::string line = type + " in " + std::string(callback) + " of '" + std::string(objectName) + "'";
    if (!what.empty()) line += ": " + what;
    Debug::LogError(line);
}

}  // namespace engine
