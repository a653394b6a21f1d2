#pragma once

#include <memory>
#include <string>

#include "Core/Asset.h"
#include "Core/Json.h"

namespace engine {

class GameObject;
class Transform;

// A stored object tree (Assets/Prefabs/<name>.json), placed into scenes or instantiated in code.
class Template : public Asset {
public:
    std::string file;
    Json document;
};

// Builds the template's objects under `parent` and wakes them before returning.
GameObject* Instantiate(const std::shared_ptr<Template>& original, Transform* parent = nullptr);

class Resources {
public:
    // The template stored under `name`, or nullptr (with an error line) when it is missing or broken.
    static std::shared_ptr<Template> Load(const std::string& name);
};

}  // namespace engine
