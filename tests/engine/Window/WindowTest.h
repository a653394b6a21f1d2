#pragma once

#include <memory>

#include "EngineTest.h"
#include "Picture.h"
#include "Window/Window.h"

namespace engine::testing {

// A test with the renderer in a hidden 1280 x 720 window: on a display, or SDL's offscreen driver
// (EGL on Mesa's software renderer) where there is none. Without either it skips with the reason.
class WindowTest : public EngineTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // The last finished frame.
    static Picture Frame();

    static inline std::unique_ptr<Window> window_;
};

}  // namespace engine::testing
