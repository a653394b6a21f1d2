#pragma once

namespace engine {

class Camera;

// A graphics device that draws what cameras see. Without one, a camera render fills its target
// with the background colour.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Draws the camera's view into its target texture, or into the frame shown on the screen.
    virtual void RenderCamera(Camera& camera) = 0;
    // After every camera of the frame: the user interface over the screen's frame.
    virtual void FinishFrame() = 0;
};

}  // namespace engine
