/*
 * Keeps settings as text in one process-wide map that Set overwrites, Get and Has search and Clear
 * empties.
 */
#include "Core/Settings.h"

#include <map>

namespace engine {
namespace {
// The transparent comparator lets find take a string_view without building a string.
std::map<std::string, std::string, std::less<>>& Values() {
    static std::map<std::string, std::string, std::less<>> values;
    return values;
}
}  // namespace

void Settings::Set(std::string key, std::string value) { Values()[std::move(key)] = std::move(value); }

std::string Settings::Get(std::string_view key, std::string_view fallback) {
    auto it = Values().find(key);
    return it == Values().end() ? std::string(fallback) : it->second;
}

bool Settings::Has(std::string_view key) { return Values().find(key) != Values().end(); }

void Settings::Clear() { Values().clear(); }

}  // namespace engine
