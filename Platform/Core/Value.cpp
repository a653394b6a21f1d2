/*
 * Names value kinds in words that fit into a message, and reads the kind of a Value from its
 * variant index.
 */
#include "Core/Value.h"

namespace engine {

const char* ValueKindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::None:
            return "nothing";
        case ValueKind::Bool:
            return "a bool";
        case ValueKind::Int:
            return "an integer";
        case ValueKind::Float:
            return "a number";
        case ValueKind::String:
            return "a text";
        case ValueKind::Vector2:
            return "a 2D vector";
        case ValueKind::Vector3:
            return "a 3D vector";
        case ValueKind::Object:
            return "an object";
    }
    return "?";
}

// Correct only while ValueKind lists its kinds in the order of Value's alternatives.
ValueKind KindOf(const Value& value) { return ValueKind(value.index()); }

}  // namespace engine
