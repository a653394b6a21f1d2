#pragma once

namespace engine {

enum class CursorLockMode { None, Locked, Confined };

// The pointer's look, read by the window backend every frame. Visible and free at every boot.
class Cursor {
public:
    static inline bool visible = true;
    static inline CursorLockMode lockState = CursorLockMode::None;
};

}  // namespace engine
