#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Core/Ref.h"
#include "Core/System.h"
#include "Rendering/RenderBackend.h"

namespace engine {

class Camera;

// The rendering backend's part in the frame. It renders the enabled cameras on
// active objects (by increasing depth, then in creation order) and keeps the journal of this
// frame's camera renders, on-demand ones included; a device backend then draws the user
// interface over the screen.
class RenderingSystem : public System {
public:
    struct CameraRender {
        Ref<Camera> camera;
        std::string cameraName;
        // The target texture's name; empty for the screen.
        std::string target;
        bool postProcessing = false;
        std::uint64_t frame = 0;
    };

    RenderingSystem();
    ~RenderingSystem() override;
    RenderingSystem(const RenderingSystem&) = delete;
    RenderingSystem& operator=(const RenderingSystem&) = delete;

    void OnRender() override;

    // The renders of the current frame in order; a frame's journal starts with its render pass.
    const std::vector<CameraRender>& renders() const { return renders_; }
    // Renders since boot.
    std::uint64_t renderCount() const { return renderCount_; }

    // Adds a render to the running system's journal; no-op when none runs.
    static void Record(Camera& camera);

    // The device cameras draw with; null (the default) keeps the headless fill. It outlives
    // boots: the window that made it takes it away before its context goes.
    static void SetBackend(std::shared_ptr<RenderBackend> backend);
    static RenderBackend* backend();

private:
    std::vector<CameraRender> renders_;
    // Kept between frames so that a frame's render pass allocates nothing.
    std::vector<Camera*> live_;
    std::vector<Ref<Camera>> cameras_;
    std::uint64_t renderCount_ = 0;
};

}  // namespace engine
