/*
 * Defines the places where a label's text can sit and lets fields of that type be read and written
 * as names instead of numbers.
 */
#pragma once

#include <optional>
#include <string_view>

#include "Core/FieldTraits.h"

namespace engine {

// Where a label's text sits in its rectangle.
enum class TextAnchor {
    // Values count from 0, row by row, and index the name table; reorder both together.
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

const char* TextAnchorName(TextAnchor anchor);
std::optional<TextAnchor> TextAnchorFromName(std::string_view name);

// Scene files name the anchor: "MiddleCenter".
template <>
struct FieldTraits<TextAnchor> {
    static void Read(const Json& j, TextAnchor& v, LoadContext& c) {
        // A value that is no string and an unknown name both end up empty, and so share one
        // message.
        const auto anchor = j.is_string() ? TextAnchorFromName(j.get<std::string>()) : std::nullopt;
        if (!anchor) c.Fail("expected a text anchor such as \"MiddleCenter\"");
        v = *anchor;
    }
    static Json Write(TextAnchor v, SaveContext&) { return TextAnchorName(v); }
};

}  // namespace engine
