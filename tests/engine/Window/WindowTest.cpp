/*
 * Shares one window among a suite's tests, attaches it after each engine set-up and reads its
 * frames back as pictures.
 */
#include "WindowTest.h"

#include <cstdlib>

namespace engine::testing {

void WindowTest::SetUpTestSuite() {
    // SDL reads this variable when its video starts, so it is set before the window opens.
    if (!Window::DisplayAvailable()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window_ = Window::Open({1280, 720, "tests", false});
}

void WindowTest::TearDownTestSuite() { window_.reset(); }

void WindowTest::SetUp() {
    EngineTest::SetUp();
    if (!window_) GTEST_SKIP() << "neither a display nor SDL's offscreen driver gives an OpenGL 3.3 context";
    window_->Attach();
}

Picture WindowTest::Frame() { return {window_->width(), window_->height(), window_->device().ReadFrame()}; }

}  // namespace engine::testing
