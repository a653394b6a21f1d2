// The remote configuration's reply: however it is cut and read, no line keeps a line break, the
// ad interval is finite and never below its floor, the logged form is plain by the log's rule,
// and a version that parses compares equal to itself.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Core/LogText.h"
#include "Scripts/Ads/RemoteConfigReply.h"
#include "Scripts/Ads/VersionChecker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    using game::RemoteConfigReply;
    if (!engine::LogText::IsPlain(RemoteConfigReply::ForLog(body))) std::abort();
    if (!RemoteConfigReply::IsText(body)) return 0;
    for (const std::string& line : RemoteConfigReply::Lines(body)) {
        if (line.empty() || line.find_first_of("\r\n") != std::string::npos) std::abort();
        const float interval = RemoteConfigReply::AdInterval(line);
        if (!std::isfinite(interval) || interval < RemoteConfigReply::MIN_AD_INTERVAL) std::abort();
        if (game::VersionChecker::Parse(line) && game::VersionChecker::IsNewer(line, line)) std::abort();
    }
    return 0;
}
