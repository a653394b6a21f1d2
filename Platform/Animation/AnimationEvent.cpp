/*
 * Builds an event from its JSON object, stopping at an unknown key, an empty method name or an
 * unfit argument.
 */
#include "Animation/AnimationEvent.h"

#include <climits>

#include "Animation/AssetReader.h"

namespace engine {

AnimationEvent AnimationEvent::Read(const AssetReader& reader) {
    reader.AllowOnly({"time", "method", "argument"});
    AnimationEvent event;
    event.time = reader.Number("time");
    event.method = reader.Text("method");
    if (event.method.empty()) reader.Member("method").Fail("expected a method name");
    if (!reader.Has("argument")) return event;
    const AssetReader argument = reader.Member("argument");
    const Json& j = argument.json();
    // Tested before is_number(), which is true for integers too: 2 becomes an int, 2.5 a float.
    if (j.is_number_integer()) {
        const double whole = argument.AsNumber();
        // Checked as a double because converting one outside int's range, such as 3000000000, is
        // undefined.
        if (whole < double(INT_MIN) || whole > double(INT_MAX)) argument.Fail("whole number out of range");
        event.argument = int(whole);
    } else if (j.is_number()) {
        event.argument = float(argument.AsNumber());
    } else if (j.is_string()) {
        event.argument = j.get<std::string>();
    } else {
        argument.Fail("expected a number or a text");
    }
    return event;
}

}  // namespace engine
