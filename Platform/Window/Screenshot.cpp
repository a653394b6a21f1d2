/*
 * Checks that a buffer of RGBA bytes fits its stated size, then saves it as a PNG file and logs
 * the outcome.
 */
#include "Window/Screenshot.h"

#include <stb_image_write.h>

#include "Core/Log.h"

namespace engine {

bool Screenshot::Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& bottomUp) {
    if (width <= 0 || height <= 0 || bottomUp.size() != std::size_t(width) * height * 4) {
        Debug::LogError("Screenshot " + path + ": there is no frame to write");
        return false;
    }
    // PNG rows run from the top, so the buffer is flipped while writing. The flag is global to the
    // library and is cleared again for other writers.
    stbi_flip_vertically_on_write(1);
    const int ok = stbi_write_png(path.c_str(), width, height, 4, bottomUp.data(), width * 4);
    stbi_flip_vertically_on_write(0);
    if (!ok) {
        Debug::LogError("Screenshot " + path + " cannot be written");
        return false;
    }
    Debug::Log("Screenshot written to " + path);
    return true;
}

}  // namespace engine
