/*
 * Holds the one settings object the whole process shares and restores its defaults on reset.
 */
#include "Net/HttpSettings.h"

#include "Core/Statics.h"

namespace engine {

HttpSettings& HttpSettings::current() {
    static HttpSettings settings;
    return settings;
}

ENGINE_STATIC_RESET([] { HttpSettings::current() = HttpSettings{}; });

}  // namespace engine
