/*
 * Makes the pointer visible and unlocked again at each static reset.
 */
#include "Services/Cursor.h"

#include "Core/Statics.h"

namespace engine {

ENGINE_STATIC_RESET([] {
    Cursor::visible = true;
    Cursor::lockState = CursorLockMode::None;
});

}  // namespace engine
