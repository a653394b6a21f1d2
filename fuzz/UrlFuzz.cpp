// The URL check before a link is opened: whatever it lets through is an http or https link with
// a host and no blank or control character.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Core/Application.h"
#include "FuzzBoot.h"

namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::BootOnce();
    engine::Application::SetDesktopOpener(false);
    const std::string url(reinterpret_cast<const char*>(data), size);
    const std::size_t before = engine::Application::openedURLs().size();
    engine::Application::OpenURL(url);
    if (engine::Application::openedURLs().size() == before) return 0;
    const bool web = StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
    const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
    const std::size_t host = url.find("://") + 3;
    if (!web || !clean || host >= url.size() || url[host] == '/') std::abort();
    if (engine::Application::openedURLs().size() > 10000) engine::Application::Reset();
    return 0;
}
