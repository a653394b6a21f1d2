#include <functional>
#include <memory>
#include <utility>

#include "Window/Window.h"
#include "hotel/DesktopWindow.h"

namespace {

// The engine's window behind the runner's view of it.
class EngineWindow : public hotel::DesktopWindow {
public:
    explicit EngineWindow(std::unique_ptr<engine::Window> window) : window_(std::move(window)) {}

    void Attach() override { window_->Attach(); }
    void PumpEvents() override { window_->PumpEvents(); }
    void SetBackgroundListener(std::function<void(bool background)> listener) override {
        window_->SetBackgroundListener(std::move(listener));
    }
    void Present() override { window_->Present(); }
    void Pace(int targetFrameRate) override { window_->Pace(targetFrameRate); }
    bool WriteScreenshot(const std::string& path) const override { return window_->WriteScreenshot(path); }

private:
    std::unique_ptr<engine::Window> window_;
};

}  // namespace

extern "C" hotel::DesktopWindow* HotelOpenDesktopWindow(const hotel::DesktopWindow::Options& options) {
    engine::Window::Options wanted;
    wanted.width = options.width;
    wanted.height = options.height;
    wanted.visible = options.visible;
    wanted.fullscreen = options.fullscreen;
    wanted.playerInput = options.playerInput;
    std::unique_ptr<engine::Window> window = engine::Window::Open(wanted);
    return window ? new EngineWindow(std::move(window)) : nullptr;
}
