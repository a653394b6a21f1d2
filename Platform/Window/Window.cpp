/*
 * Opens an SDL window with an OpenGL context, turns its events into input, pause and resize, and
 * shows finished frames at a steady rate. Open takes the steps that can fail and hands the results
 * to the constructor; Attach then makes the device the engine's. Each frame, PumpEvents comes
 * before the engine's work, Present and Pace after it. The device holds the drawable size in
 * pixels, which Resized keeps in step with the window and with Screen.
 */
#include "Window/Window.h"

#include <cstdlib>
#include <thread>

#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Physics/CharacterController.h"
#include "Rendering/RenderingSystem.h"
#include "Services/Cursor.h"
#include "Services/Haptics.h"
#include "Time/Time.h"
#include "UI/Screen.h"
#include "Window/GamepadHaptics.h"
#include "Window/Screenshot.h"

namespace engine {
namespace {

// A variable that is present but empty counts as unset, so DISPLAY="" gives false.
bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// One enabled controller is enough; a scene whose controllers are all disabled counts as not
// walking.
bool Walking() {
    for (const CharacterController* mover : GameObject::FindObjectsOfType<CharacterController>())
        if (mover->enabled()) return true;
    return false;
}

}  // namespace

bool Window::DisplayAvailable() {
    // SDL reads this variable to pick its video driver, so a driver chosen that way needs no
    // display server.
    if (Set("SDL_VIDEODRIVER")) return true;
    return Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

std::unique_ptr<Window> Window::Open(const Options& options) {
    if (!DisplayAvailable()) {
        Debug::LogWarning("No display: running headless");
        return nullptr;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        Debug::LogWarning(std::string("No window: ") + SDL_GetError() + "; running headless");
        return nullptr;
    }
    // SDL applies these attributes when it creates the window and its context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN) |
                         (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (!window) {
        Debug::LogWarning(std::string("No window: ") + SDL_GetError() + "; running headless");
        SDL_Quit();
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        // The error text is read before the clean-up calls, which could replace it.
        Debug::LogWarning(std::string("No OpenGL 3.3 context: ") + SDL_GetError() + "; running headless");
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    // The loop paces itself to the game's target; a swap must not wait for the display too.
    SDL_GL_SetSwapInterval(0);
    Debug::Log(std::string("Window: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // The constructor is private, out of reach of std::make_unique, hence the plain new.
    return std::unique_ptr<Window>(new Window(window, context, options.playerInput));
}

Window::Window(SDL_Window* window, SDL_GLContext context, bool playerInput)
    : window_(window), context_(context), playerInput_(playerInput) {
    int w = 0;
    int h = 0;
    // The drawable size is in pixels and can exceed the size asked for: 1280 units wide on a
    // display scaled by 2 gives 2560.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    device_ = std::make_shared<GlRenderBackend>(w, h);
    nextFrame_ = std::chrono::steady_clock::now();
}

Window::~Window() {
    // The backend is taken away only if it is still this window's; one set since then stays.
    if (RenderingSystem::backend() == device_.get()) RenderingSystem::SetBackend(nullptr);
    // The gamepad haptics were built on devices_, a member that dies with this window, so they are
    // replaced while it still lives.
    Haptics::SetBackend(std::make_unique<HeadlessHaptics>());
    SDL_SetRelativeMouseMode(SDL_FALSE);
    // Deleting GL objects needs their context, so the device is let go before the context.
    device_.reset();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void Window::Attach() {
    RenderingSystem::SetBackend(device_);
    Haptics::SetBackend(std::make_unique<GamepadHaptics>(devices_));
    Screen::SetResolution(device_->width(), device_->height());
}

void Window::Resized() {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // A size of zero keeps the last good one. One change can send two size events; the second
    // finds nothing new and stops here.
    if (w <= 0 || h <= 0 || (w == device_->width() && h == device_->height())) return;
    device_->SetSize(w, h);
    Screen::SetResolution(w, h);
}

void Window::Focus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    // The listener hears of the background before the pause goes out and of the return after the
    // game has resumed, so both notifications fall inside the held period.
    if (!focused && background_) background_(true);
    Application::NotifyPause(!focused);
    if (focused && background_) background_(false);
}

void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(std::string("Fullscreen cannot be switched: ") + SDL_GetError());
        return;
    }
    // The new size is taken at once; a size event that follows finds it already set.
    Resized();
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

// Repeats and the release of F11 also return true, which keeps them from the game's input, but
// only the first press switches: holding F11 switches once.
bool Window::SwitchesFullscreen(const SDL_KeyboardEvent& key) {
    const SDL_Scancode code = key.keysym.scancode;
    const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    if (code != SDL_SCANCODE_F11 && !(enter && (key.keysym.mod & KMOD_ALT))) return false;
    if (key.type == SDL_KEYDOWN && !key.repeat) SetFullscreen(!fullscreen());
    return true;
}

void Window::Handle(const SDL_Event& event, float pixelScale) {
    if (event.type == SDL_QUIT) {
        Application::Quit();
        return;
    }
    if (event.type == SDL_WINDOWEVENT) {
        const Uint8 what = event.window.event;
        if (what == SDL_WINDOWEVENT_SIZE_CHANGED || what == SDL_WINDOWEVENT_RESIZED) Resized();
        if (what == SDL_WINDOWEVENT_FOCUS_LOST) Focus(false);
        if (what == SDL_WINDOWEVENT_FOCUS_GAINED) Focus(true);
        return;
    }
    if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && SwitchesFullscreen(event.key)) return;
    if (playerInput_) devices_.Handle(event, device_->height(), pixelScale);
}

void Window::PumpEvents() {
    int windowWidth = 1;
    SDL_GetWindowSize(window_, &windowWidth, nullptr);
    // Turns window units into pixels: 2560 pixels over 1280 units give 2. The lower bound of 1
    // prevents a division by zero.
    const float pixelScale = float(device_->width()) / float(std::max(1, windowWidth));
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, pixelScale);
    // The queue is drained first, so focus lost and regained within one batch does not wait here.
    // SDL_WaitEvent sleeps until something arrives, and Handle changes what ends the loop.
    while (!focused_ && !Application::quitRequested())
        if (SDL_WaitEvent(&event)) Handle(event, pixelScale);
    if (playerInput_) devices_.BeginFrame(float(Time::unscaledDeltaTime()));
    UpdateCapture();
}

void Window::UpdateCapture() {
    const bool capture = playerInput_ && DeviceInput::ShouldCapture(focused_, Walking(), Time::timeScale());
    // The mode is switched only when the answer changes, not on each frame.
    if (capture == devices_.captured()) return;
    devices_.SetCaptured(capture);
    SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(!capture && Cursor::visible ? SDL_ENABLE : SDL_DISABLE);
}

void Window::Present() {
    device_->Present();
    SDL_GL_SwapWindow(window_);
}

void Window::Pace(int targetFrameRate) {
    const int rate = targetFrameRate > 0 ? targetFrameRate : 60;
    const auto frame =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / rate));
    // The deadline advances from the last deadline, not from now, so waking late does not add up:
    // at 60 frames a second, waking 1 ms late leaves about 15.7 ms of the next 16.7.
    nextFrame_ += frame;
    const auto now = std::chrono::steady_clock::now();
    // A frame that ran long starts the next one now rather than rushing to catch up.
    if (nextFrame_ < now) {
        nextFrame_ = now;
        return;
    }
    std::this_thread::sleep_until(nextFrame_);
}

bool Window::WriteScreenshot(const std::string& path) const {
    return Screenshot::Write(path, device_->width(), device_->height(), device_->ReadFrame());
}

}  // namespace engine
