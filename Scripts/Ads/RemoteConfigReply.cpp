/*
 * Turns the reply's raw bytes into values that Show can use, keeping no state of its own. Show
 * tests the bytes with IsText, cuts them with Lines and passes one line to AdInterval. ForLog gets
 * the body before that test, so it has to take arbitrary bytes.
 */
#include "Scripts/Ads/RemoteConfigReply.h"

#include <charconv>
#include <cmath>

#include "Core/LogText.h"
#include "Core/Utf8.h"

namespace game {
namespace {

constexpr std::size_t kLoggedBytes = 4096;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsComment(const std::string& line) { return line.rfind("//", 0) == 0 || line.rfind('#', 0) == 0; }

}  // namespace

std::vector<std::string> RemoteConfigReply::Lines(std::string_view body) {
    // A byte-order mark says how the text is encoded; it is no part of the first value.
    if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= body.size()) {
        // Cutting at both bytes makes "a\r\nb" into "a", "" and "b"; the empty piece is dropped,
        // so CRLF counts as one break.
        const std::size_t end = std::min(body.find_first_of("\r\n", start), body.size());
        std::string line(body.substr(start, end - start));
        if (!line.empty() && !IsComment(line)) lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

bool RemoteConfigReply::IsText(std::string_view body) {
    for (std::size_t at = 0; at < body.size();) {
        const auto c = static_cast<unsigned char>(body[at]);
        if (c < 0x20 && c != '\r' && c != '\n' && c != '\t') return false;
        if (c == 0x7f) return false;
        std::size_t length = 0;
        if (engine::Utf8::Decode(body, at, length) == engine::Utf8::kInvalid) return false;
        // Steps by whole characters, so the control-byte tests above look at the first byte of
        // each.
        at += length;
    }
    return true;
}

float RemoteConfigReply::AdInterval(const std::string& line) {
    std::size_t begin = 0, end = line.size();
    while (begin < end && IsBlank(line[begin])) ++begin;
    while (end > begin && IsBlank(line[end - 1])) --end;
    // from_chars accepts no leading plus, so it is skipped here: "+45" gives 45.
    if (begin < end && line[begin] == '+') ++begin;
    float value = 0.0f;
    const auto [last, error] = std::from_chars(line.data() + begin, line.data() + end, value);
    // The parse must reach the end of the line: "45s" stops at the s and gives 30. from_chars also
    // reads "inf" and "nan", hence the isfinite test.
    const bool parsed = begin < end && error == std::errc() && last == line.data() + end && std::isfinite(value);
    if (!parsed || value < MIN_AD_INTERVAL) return MIN_AD_INTERVAL;
    return value;
}

std::string RemoteConfigReply::ForLog(std::string_view body) {
    std::string shown = engine::LogText::Escape(body.substr(0, kLoggedBytes));
    if (body.size() > kLoggedBytes) shown += "... (" + std::to_string(body.size()) + " bytes)";
    return shown;
}

}  // namespace game
