/*
 * Loads libcurl at run time and fills one static table of pointers to its functions, which callers
 * reach through Get(). The first Get() runs Open(), which opens the library, binds the symbols by
 * name and hands the table back when the whole row was found. That outcome, null included, is
 * kept, so a failed load is neither retried nor logged again.
 */
#include "Net/CurlLibrary.h"

#include <string>

#include "Core/Log.h"
#include "Core/SharedLibrary.h"

namespace engine {
namespace {

constexpr const char* kLibrary = "libcurl.so.4";

const CurlLibrary* Open() {
    std::string why;
    void* library = SharedLibrary::Open(kLibrary, why);
    if (!library) {
        Debug::LogError(std::string("HTTP: cannot open ") + kLibrary + ": " + why);
        return nullptr;
    }
    // Kept open for the rest of the process: transfers may run until it ends.
    static CurlLibrary curl;
    const auto bind = [library](const char* name, auto& function) {
        return SharedLibrary::Bind(library, name, function);
    };
    // The chain stops at the first symbol that fails and leaves the later pointers null. A pointer
    // added to CurlLibrary needs its bind here too, or it stays null in a table that callers take
    // as complete.
    const bool bound = bind("curl_global_init", curl.global_init) && bind("curl_easy_init", curl.easy_init) &&
                       bind("curl_easy_cleanup", curl.easy_cleanup) && bind("curl_easy_setopt", curl.easy_setopt) &&
                       bind("curl_easy_getinfo", curl.easy_getinfo) && bind("curl_easy_strerror", curl.easy_strerror) &&
                       bind("curl_multi_init", curl.multi_init) && bind("curl_multi_cleanup", curl.multi_cleanup) &&
                       bind("curl_multi_add_handle", curl.multi_add_handle) &&
                       bind("curl_multi_remove_handle", curl.multi_remove_handle) &&
                       bind("curl_multi_perform", curl.multi_perform) && bind("curl_multi_poll", curl.multi_poll) &&
                       bind("curl_multi_info_read", curl.multi_info_read) &&
                       bind("curl_multi_strerror", curl.multi_strerror) && bind("curl_url", curl.url) &&
                       bind("curl_url_cleanup", curl.url_cleanup) && bind("curl_url_set", curl.url_set) &&
                       bind("curl_url_get", curl.url_get) && bind("curl_free", curl.free);
    if (bound) return &curl;
    Debug::LogError(std::string("HTTP: ") + kLibrary + " lacks a function the client calls");
    return nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    // A function-local static is initialised once even when threads race to it, so they share one
    // Open().
    static const CurlLibrary* const curl = Open();
    return curl;
}

}  // namespace engine
