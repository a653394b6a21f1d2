#pragma once

#include <functional>
#include <memory>
#include <string>

namespace hotel {

// The runner's window: the engine's desktop window (SDL, OpenGL) seen through the calls a run
// makes. The window and everything it links live in a part of their own beside the program
// (hotel_desktop.so), loaded the first time a run opens a window, so a headless run never loads
// the window, GL or display libraries.
class DesktopWindow {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        // Hidden windows render all the same (screenshots).
        bool visible = true;
        // Fullscreen at the desktop's size from the start.
        bool fullscreen = false;
        // Keyboard, mouse and game controller reach the game; a scripted run leaves them out.
        bool playerInput = true;
    };

    // True when a display server or SDL's offscreen driver can be asked for; answered from the
    // environment, as the window answers it, without loading the window's part.
    static bool DisplayAvailable();
    // Null, with the reason in the log, when the part cannot be loaded, there is no display or
    // no GL context.
    static std::unique_ptr<DesktopWindow> Open(const Options& options);

    virtual ~DesktopWindow() = default;
    // After a boot: the screen's size, the device for cameras and rumble for haptics.
    virtual void Attach() = 0;
    // Before the engine's frame: events into input, focus into pause, the mouse capture.
    virtual void PumpEvents() = 0;
    // Hears the game go to the background (true) and come back (false).
    virtual void SetBackgroundListener(std::function<void(bool background)> listener) = 0;
    // After the engine's frame: shows it.
    virtual void Present() = 0;
    // Waits out the rest of the frame's time at `targetFrameRate`.
    virtual void Pace(int targetFrameRate) = 0;
    virtual bool WriteScreenshot(const std::string& path) const = 0;
};

}  // namespace hotel

// The one entry point of the window's part, looked up by name when the part is loaded.
extern "C" hotel::DesktopWindow* HotelOpenDesktopWindow(const hotel::DesktopWindow::Options& options);
