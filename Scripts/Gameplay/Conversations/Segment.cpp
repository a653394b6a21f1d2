/*
 * Steps a read cursor through a passage's lines and registers the lines as its data field.
 */
#include "Scripts/Gameplay/Conversations/Segment.h"

#include "Core/Types.h"

namespace game {

bool Segment::GetLine(std::optional<Line>& line) {
    ++currentIndex;
    if (currentIndex >= 0 && currentIndex < int(spokenLines.size())) {
        line = spokenLines[size_t(currentIndex)];
        return true;
    }
    line.reset();
    return false;
}

void Segment::Describe(engine::TypeBuilder<Segment>& t) { t.Field("spokenLines", &Segment::spokenLines); }

}  // namespace game
