/*
 * Registers a spoken line's two fields under the names used for its data.
 */
#include "Scripts/Gameplay/Conversations/Line.h"

#include "Core/Types.h"

namespace game {

void Line::Describe(engine::TypeBuilder<Line>& t) {
    t.Field("isBromm", &Line::isBromm);
    t.Field("line", &Line::line);
}

}  // namespace game
