/*
 * Turns a presence test into a warning that names the component type, its object and the field,
 * and changes nothing else.
 */
#include "Scripts/Core/ScenePart.h"

#include <string>

#include "Core/Log.h"

namespace game {

bool ScenePart::Check(const engine::Component& owner, std::string_view type, std::string_view field, bool present) {
    if (present) return true;
    engine::Debug::LogWarning(std::string(type) + " on '" + owner.gameObject().name + "': " + std::string(field) +
                              " is not set");
    return false;
}

}  // namespace game
