/*
 * Feeds short texts to JsonReader and checks nesting depth, refusals with their reasons, and
 * reports of repeated keys. Depth works on raw text, even malformed text, while Parse returns a
 * document that is discarded on failure and puts the reason in its error argument.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/JsonReader.h"

namespace engine {
namespace {

std::string Arrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Brackets count only as structure: the row of quoted brackets also has an escaped quote and an
// escaped backslash, which must not end a string early or late. In the last row the surplus
// closers do not take the level below zero, so the "[" after them still makes 1.
TEST(JsonReaderTest, NestingIsCountedOutsideStringsAndComments) {
    const struct {
        std::string text;
        std::size_t depth;
    } cases[] = {
        {"1", 0},
        {"[]", 1},
        {R"({"a": [1, {"b": [2]}], "c": {}})", 4},
        {R"(["[[[{{{", "\"[[", "\\"])", 1},
        {"// [[[\n/* {{{ ]]] */ {\"a\": []}", 2},
        {"[[[ unclosed", 3},
        {"]]] [", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonReader::Depth(c.text), c.depth) << c.text;
}

// The limit itself is accepted and one level more is refused. A million open braces must be
// reported as too deep and not as a syntax error, so depth takes precedence over grammar. The NUL
// is appended as a character because a literal would end there.
TEST(JsonReaderTest, TextTooDeepOrHoldingANulIsRefusedWithItsReason) {
    const struct {
        std::string text;
        bool comments;
        std::string error;
    } cases[] = {
        {Arrays(JsonReader::kMaxDepth), false, ""},
        {Arrays(JsonReader::kMaxDepth + 1), false, "nested deeper than 256 levels"},
        {std::string(1000000, '{'), false, "nested deeper than 256 levels"},
        {std::string("[1]") + '\0' + "[", false, "not valid JSON (it holds a NUL byte)"},
        {"[1,", false, "not valid JSON ([json.exception.parse_error.101]"},
        {"// a comment\n[1]", false, "not valid JSON ("},
        {"// a comment\n[1]", true, ""},
        {"[1e99999]", false, "not valid JSON ([json.exception.out_of_range.406]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        std::string error;
        const Json document = JsonReader::Parse(c.text, c.comments, error);
        EXPECT_EQ(document.is_discarded(), !c.error.empty());
        // Only the start of the message is compared, since the JSON library words the rest.
        // Success is judged by is_discarded above.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
    }
}

TEST(JsonReaderTest, AKeyAnObjectRepeatsIsToldWithWhereItsObjectLies) {
    std::string error;
    std::vector<std::string> repeats;
    const Json document = JsonReader::Parse(
        R"({"a": 1, "list": [{"x": 1}, {"x": 1, "\u0078": 2}], "o": {"k": [1, {"k": 0, "k": 1}]}, "a": 3})", false,
        error, &repeats);
    ASSERT_TRUE(document.is_object()) << error;
    EXPECT_EQ(document["a"], 3);
    EXPECT_EQ(document["list"][1]["x"], 2);
    EXPECT_EQ(repeats, (std::vector<std::string>{R"(the key "x" appears twice in /list/1)",
                                                 R"(the key "k" appears twice in /o/k/1)",
                                                 R"(the key "a" appears twice in /)"}));

    repeats.clear();
    // Key-like text in comments and in string values, and an "a" in a nested object, must not be
    // taken for a second key.
    const std::string once = R"(// "x": 1
        {"a": /* "a": */ 1, "b" /* : */ : "c: d", "e": {"a": ["f", {"b": "a"}]}})";
    EXPECT_TRUE(JsonReader::Parse(once, true, error, &repeats).is_object()) << error;
    EXPECT_TRUE(repeats.empty());
}

}  // namespace
}  // namespace engine
