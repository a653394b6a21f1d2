/*
 * Holds the one current screen size and carries the root canvases through a change of it: anchored
 * positions are saved, the size is swapped, the positions are put back and then each canvas
 * applies its transform.
 */
#include "UI/Screen.h"

#include <string>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Statics.h"
#include "UI/Canvas.h"
#include "UI/RectTransform.h"

namespace engine {
namespace {

struct Resolution {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
};

Resolution& Current() {
    static Resolution resolution;
    return resolution;
}

ENGINE_STATIC_RESET([] { Current() = Resolution{}; });

}  // namespace

int Screen::width() { return Current().width; }

int Screen::height() { return Current().height; }

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogError("Screen resolution " + std::to_string(width) + " x " + std::to_string(height) +
                        " refused: both sides must be positive");
        return;
    }
    std::vector<Canvas*> roots;
    for (Canvas* canvas : GameObject::FindObjectsOfType<Canvas>(true)) {
        if (canvas->isRootCanvas()) roots.push_back(canvas);
    }
    // Saved before the swap, because an anchored position is measured against the parent's
    // rectangle; read afterwards, it could already be shifted. One list serves all the roots.
    std::vector<RectTransform::SavedLayout> saved;
    for (Canvas* canvas : roots) RectTransform::SaveLayout(canvas->transform(), saved);
    Current() = Resolution{width, height};
    RectTransform::RestoreLayout(saved);
    for (Canvas* canvas : roots) canvas->ApplyTransform();
}

}  // namespace engine
