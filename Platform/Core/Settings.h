#pragma once

#include <string>
#include <string_view>

namespace engine {

// Launch settings given to the runner (the remote-configuration address, for one). Values are
// kept as text; a missing key gives the fallback.
class Settings {
public:
    static void Set(std::string key, std::string value);
    static std::string Get(std::string_view key, std::string_view fallback = "");
    static bool Has(std::string_view key);
    static void Clear();
};

}  // namespace engine
