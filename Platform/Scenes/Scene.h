#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene, named by a handle; reads as invalid once its scene has been unloaded.
class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : handle_(handle) {}

    int handle() const { return handle_; }
    bool IsValid() const;
    bool isLoaded() const;
    std::string name() const;
    std::string path() const;
    int buildIndex() const;
    std::vector<GameObject*> GetRootGameObjects() const;

    bool operator==(const Scene& other) const { return handle_ == other.handle_; }

private:
    int handle_ = 0;
};

enum class LoadSceneMode { Single, Additive };

}  // namespace engine
