#pragma once

#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// One spoken line of a conversation, as written in the scene data.
struct Line {
    bool isBromm = false;
    std::string line;

    static void Describe(engine::TypeBuilder<Line>& t);
};

}  // namespace game
