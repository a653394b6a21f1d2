#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>

#include "Window/DeviceInput.h"
#include "Window/GlRenderBackend.h"

namespace engine {

// The desktop window: an SDL window with an OpenGL 3.3 core context whose device draws the
// cameras, the user interface and screenshots, and whose events become input. Focus loss is the
// platform's pause; the close button quits the game.
class Window {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        std::string title = "Hotel";
        // Hidden windows render all the same (tests, screenshots).
        bool visible = true;
    };

    // True when a display server or SDL's offscreen driver can be asked for.
    static bool DisplayAvailable();
    // Null, with the reason in the log, when there is no display or no GL 3.3 context.
    static std::unique_ptr<Window> Open(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // After a boot: the screen's size, the device for cameras and rumble for haptics.
    void Attach();
    // Before the engine's frame: events into input, focus into pause, the mouse capture.
    void PumpEvents();
    // After the engine's frame: shows it.
    void Present();
    // Waits out the rest of the frame's time at `targetFrameRate` (60 where the game sets none).
    void Pace(int targetFrameRate);
    bool WriteScreenshot(const std::string& path) const;

    GlRenderBackend& device() { return *device_; }
    DeviceInput& devices() { return devices_; }
    int width() const { return device_->width(); }
    int height() const { return device_->height(); }

private:
    Window(SDL_Window* window, SDL_GLContext context);
    void Resized();
    void Focus(bool focused);
    void UpdateCapture();

    SDL_Window* window_;
    SDL_GLContext context_;
    std::shared_ptr<GlRenderBackend> device_;
    DeviceInput devices_;
    bool focused_ = true;
    std::chrono::steady_clock::time_point nextFrame_;
};

}  // namespace engine
