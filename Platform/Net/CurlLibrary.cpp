#include "Net/CurlLibrary.h"

#include <dlfcn.h>

#include <string>

#include "Core/Log.h"

namespace engine {
namespace {

constexpr const char* kLibrary = "libcurl.so.4";

template <class F>
bool Bind(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

const CurlLibrary* Open() {
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        Debug::LogError(std::string("HTTP: cannot open ") + kLibrary + ": " + (why ? why : "unknown error"));
        return nullptr;
    }
    // Kept open for the rest of the process: transfers may run until it ends.
    static CurlLibrary curl;
    const bool bound =
        Bind(library, "curl_global_init", curl.global_init) && Bind(library, "curl_easy_init", curl.easy_init) &&
        Bind(library, "curl_easy_cleanup", curl.easy_cleanup) && Bind(library, "curl_easy_setopt", curl.easy_setopt) &&
        Bind(library, "curl_easy_getinfo", curl.easy_getinfo) &&
        Bind(library, "curl_easy_strerror", curl.easy_strerror) && Bind(library, "curl_multi_init", curl.multi_init) &&
        Bind(library, "curl_multi_cleanup", curl.multi_cleanup) &&
        Bind(library, "curl_multi_add_handle", curl.multi_add_handle) &&
        Bind(library, "curl_multi_remove_handle", curl.multi_remove_handle) &&
        Bind(library, "curl_multi_perform", curl.multi_perform) && Bind(library, "curl_multi_poll", curl.multi_poll) &&
        Bind(library, "curl_multi_info_read", curl.multi_info_read) &&
        Bind(library, "curl_multi_strerror", curl.multi_strerror) && Bind(library, "curl_url", curl.url) &&
        Bind(library, "curl_url_cleanup", curl.url_cleanup) && Bind(library, "curl_url_set", curl.url_set) &&
        Bind(library, "curl_url_get", curl.url_get) && Bind(library, "curl_free", curl.free);
    if (bound) return &curl;
    Debug::LogError(std::string("HTTP: ") + kLibrary + " lacks a function the client calls");
    return nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    static const CurlLibrary* const curl = Open();
    return curl;
}

}  // namespace engine
