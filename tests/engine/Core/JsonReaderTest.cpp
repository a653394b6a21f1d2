#include <gtest/gtest.h>

#include <string>

#include "Core/JsonReader.h"

namespace engine {
namespace {

std::string Arrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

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
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
    }
}

}  // namespace
}  // namespace engine
