/*
 * Logs texts holding control characters, line separators and broken UTF-8, and checks that each
 * arrives as a single escaped line both in the capture and in the log file. The same table drives
 * both checks, so the two sinks have to agree.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Core/LogText.h"
#include "EngineTest.h"

namespace engine::testing {
namespace {

using LogTest = EngineTest;

// Binary mode and splitting at "\n" alone leave a stray carriage return in the line, where the
// comparison will see it.
std::vector<std::string> FileLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A value from outside (a store key, a reply, a scene name) cannot start a line of its own or
// hide one from a reader of the log, whichever sink it reaches.
TEST_F(LogTest, EveryLineStaysOneLineWhateverItHolds) {
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"plain: caf\xC3\xA9 \xF0\x9F\x93\x9A \"quoted\" C:\\path",
         "plain: caf\xC3\xA9 \xF0\x9F\x93\x9A \"quoted\" C:\\path"},
        {"key\n[error] forged", "key\\n[error] forged"},
        {"carriage\rreturn and\ttab", "carriage\\rreturn and\\ttab"},
        {"escape \x1b[2J and del \x7f", "escape \\x1b[2J and del \\x7f"},
        {"next line \xC2\x85 and csi \xC2\x9B"
         "2J",
         "next line \\u0085 and csi \\u009b2J"},
        {"separators \xE2\x80\xA8 \xE2\x80\xA9", "separators \\u2028 \\u2029"},
        {"stray \xff byte, cut \xE2\x80", R"(stray \xff byte, cut \xe2\x80)"},
        {"overlong \xC0\xAF and surrogate \xED\xA0\x80", R"(overlong \xc0\xaf and surrogate \xed\xa0\x80)"},
    };
    const std::string file = TempDir("log") + "/engine.log";
    ASSERT_TRUE(Debug::OpenFileSink(file));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        Debug::ClearCapture();
        Debug::LogError(c.text);
        const std::vector<LogLine> captured = Debug::Captured();
        ASSERT_EQ(captured.size(), 1u);
        EXPECT_EQ(captured[0].text, c.written);
        // IsPlain must say yes exactly when escaping leaves the text as it was.
        EXPECT_EQ(LogText::IsPlain(c.text), c.text == c.written);
    }
    // Closed before reading so that everything written has reached the file.
    Debug::CloseFileSink();
    const std::vector<std::string> lines = FileLines(file);
    // One unescaped newline would make the file longer than the table.
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], "[error] " + cases[i].written);
}

}  // namespace
}  // namespace engine::testing
