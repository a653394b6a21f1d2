#pragma once

#include <vector>

#include "Core/Json.h"

namespace engine {

class GameObject;

// Writes objects as a scene or template file holds them (SceneFile.h gives the format), for tests
// and tools: the game reads scenes and never writes one. Objects and components whose hide flags
// say not to save them are left out; a reference to an object outside the written roots is
// written as none.
class SceneFileWriter {
public:
    static Json Write(const std::vector<GameObject*>& roots);
};

}  // namespace engine
