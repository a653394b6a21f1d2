#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Core/Json.h"

namespace engine {

class GameObject;
class Transform;
class Template;

// Reads the object files of scenes and templates (SceneFileWriter writes them):
//   {"objects": [ {"name": "Door", "tag": "Untagged", "layer": 0, "active": true,
//                  "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//                  "components": [{"type": "Name", "field": value, ...}],
//                  "children": [ ... ]},
//                 {"template": "Name", "name": "...", "position": [...],
//                  "overrides": [{"path": "Child/Grandchild", "active": false,
//                                 "components": {"Type": {"field": value}}}]} ]}
// A reference names an object by its path from the file's root ({"ref": "Root/Child"}).
// Comments are allowed. A bad file throws AssetError naming the file, the object and the field.
class SceneFile {
public:
    // Scene, template and build-list files larger than this are refused before they are read.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;

    static Json Parse(const std::string& text, const std::string& file);
    static Json ReadFile(const std::string& path);

    // Builds the file's objects under `parent` (at the root when null). The caller holds a world
    // batch open, so nothing wakes before the whole file has been read.
    static std::vector<GameObject*> Build(const Json& document, const std::string& file, Transform* parent);
    // Builds one template instance; the caller holds a batch open.
    static GameObject* BuildTemplate(const Template& original, Transform* parent);
};

}  // namespace engine
