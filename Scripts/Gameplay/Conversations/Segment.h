#pragma once

#include <optional>
#include <vector>

#include "Scripts/Gameplay/Conversations/Line.h"

namespace game {

// One passage of a conversation: its lines and a read cursor that starts before the first.
class Segment {
public:
    std::vector<Line> spokenLines;

    // Moves the cursor on (also past the end) and hands out the line under it, if any.
    bool GetLine(std::optional<Line>& line);
    void ResetLines() { currentIndex = -1; }

    static void Describe(engine::TypeBuilder<Segment>& t);

private:
    int currentIndex = -1;
};

}  // namespace game
