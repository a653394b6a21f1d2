#pragma once

#include <string>
#include <variant>
#include <vector>

namespace engine {

// The preference store's file format: one JSON object whose members are the keys in the order
// they were first set, each {"type": "int" | "float" | "string", "value": ...}. Text in, text
// out: PlayerPrefs reads and writes the file.
class PrefsFile {
public:
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
        bool operator==(const Entry&) const = default;
    };
    // What a text holds: its entries, and what had to be dropped to read them (an entry that is
    // not a value with its type, a key written twice, whose later value stands), each said in a
    // line; or, with `notAStore` saying why, nothing usable at all.
    struct Contents {
        std::vector<Entry> entries;
        std::vector<std::string> dropped;
        std::string notAStore;
    };

    static Contents Parse(const std::string& text);
    static std::string Serialize(const std::vector<Entry>& entries);
};

}  // namespace engine
