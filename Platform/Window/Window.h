#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "Window/DeviceInput.h"
#include "Window/GlRenderBackend.h"

namespace engine {

// The desktop window: an SDL window with an OpenGL 3.3 core context whose device draws the
// cameras, the user interface and screenshots, and whose events become input. Focus loss sends
// the game to the background, as a phone's; F11 and Alt+Enter switch fullscreen; the close
// button quits the game.
class Window {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        std::string title = "Hotel";
        // Hidden windows render all the same (tests, screenshots).
        bool visible = true;
        // Fullscreen at the desktop's size from the start.
        bool fullscreen = false;
        // Keyboard, mouse and game controller reach the game, and the mouse is captured for
        // look. A scripted run leaves them out, so that it plays as it does headless.
        bool playerInput = true;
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
    // Before the engine's frame: events into input, focus into pause, the mouse capture. A window
    // that has lost focus is the game in the background: OnApplicationPause(true) goes out and
    // this waits, with no frame run, until focus comes back (OnApplicationPause(false)) or the
    // game quits.
    void PumpEvents();
    // Hears the game go to the background (true) and come back (false), around the pause
    // notifications: where the sound is held.
    void SetBackgroundListener(std::function<void(bool background)> listener) { background_ = std::move(listener); }
    bool focused() const { return focused_; }
    // Fullscreen at the desktop's size, or back to the window.
    void SetFullscreen(bool on);
    bool fullscreen() const;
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
    Window(SDL_Window* window, SDL_GLContext context, bool playerInput);
    void Handle(const SDL_Event& event, float pixelScale);
    // F11 and Alt+Enter: true when the key switched fullscreen.
    bool SwitchesFullscreen(const SDL_KeyboardEvent& key);
    void Resized();
    void Focus(bool focused);
    void UpdateCapture();

    SDL_Window* window_;
    SDL_GLContext context_;
    std::shared_ptr<GlRenderBackend> device_;
    DeviceInput devices_;
    bool playerInput_;
    bool focused_ = true;
    std::function<void(bool)> background_;
    std::chrono::steady_clock::time_point nextFrame_;
};

}  // namespace engine
