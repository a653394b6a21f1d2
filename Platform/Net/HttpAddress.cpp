/*
 * Judges whether an address may be fetched and shortens addresses for the log. Refusal takes the
 * scheme and host from libcurl's URL parser and returns the first rule broken as text, with plain
 * http held to hosts that IsThisMachine accepts. ForLog works by text search alone, so it also
 * serves addresses the parser rejects and runs where libcurl did not load.
 */
#include "Net/HttpAddress.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include "Net/CurlLibrary.h"

namespace engine {
namespace {

struct UrlDeleter {
    const CurlLibrary* curl;
    void operator()(CURLU* url) const { curl->url_cleanup(url); }
};

// libcurl allocates the text, so it is copied and then given back through libcurl's own free.
// Nothing is returned for a part the address lacks.
std::optional<std::string> Part(const CurlLibrary& curl, CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl.url_get(url, part, &text, 0) != CURLUE_OK || !text) return std::nullopt;
    std::string copy(text);
    curl.free(text);
    return copy;
}

// Four whole numbers from 0 to 255 without leading zeros, the first 127: a number the client
// connects to as it stands. A name that only looks like one ("127.0.0.1.") would be looked up.
bool IsLoopbackNumber(const std::string& host) {
    int parts = 0;
    // With <=, a trailing dot yields an empty last part, which is refused: "127.0.0.1." has 10
    // characters and its fifth part starts at 10.
    for (std::size_t at = 0; at <= host.size(); ++parts) {
        const std::size_t end = std::min(host.find('.', at), host.size());
        const std::string part = host.substr(at, end - at);
        const bool digits = !part.empty() && part.size() <= 3 && std::all_of(part.begin(), part.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        });
        // Length and digits are tested first, so stoi sees one to three digits and cannot throw.
        if (!digits || (part.size() > 1 && part[0] == '0') || std::stoi(part) > 255) return false;
        if (parts == 0 && part != "127") return false;
        at = end + 1;
    }
    return parts == 4;
}

bool IsThisMachine(std::string host) {
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return host == "localhost" || host == "[::1]" || IsLoopbackNumber(host);
}

}  // namespace

std::string HttpAddress::Refusal(const std::string& url) {
    const CurlLibrary* curl = CurlLibrary::Get();
    if (!curl) return "no address can be read without libcurl";
    const std::unique_ptr<CURLU, UrlDeleter> parsed(curl->url(), UrlDeleter{curl});
    // The flag lets schemes libcurl does not support through the parser, so that the test below
    // can name them in its message.
    if (!parsed || curl->url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return "not an address";
    }
    const std::string scheme = Part(*curl, parsed.get(), CURLUPART_SCHEME).value_or("");
    if (scheme != "http" && scheme != "https") return "only http and https are fetched, not \"" + scheme + "\"";
    const std::optional<std::string> host = Part(*curl, parsed.get(), CURLUPART_HOST);
    if (!host || host->empty()) return "an address without a host";
    if (scheme == "http" && !IsThisMachine(*host)) {
        return "plain http goes only to this machine (localhost, 127.x.x.x, [::1]); use https";
    }
    return "";
}

std::string HttpAddress::ForLog(const std::string& url) {
    std::string shown = url.substr(0, url.find_first_of("?#"));
    const std::size_t scheme = shown.find("://");
    const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t hostEnd = shown.find('/', hostStart);
    const std::size_t at = shown.rfind('@', hostEnd == std::string::npos ? std::string::npos : hostEnd);
    if (at != std::string::npos && at >= hostStart) shown.erase(hostStart, at + 1 - hostStart);
    return shown;
}

}  // namespace engine
