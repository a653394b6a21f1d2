/*
 * Keeps one table of 32 layer names for the whole process and translates between names, layer
 * numbers and bit masks.
 */
#include "Core/LayerMask.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, 32> DefaultNames() {
    std::array<std::string, 32> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = DefaultNames();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (int i = 0; i < 32; ++i) {
        // Unnamed layers such as 3 hold an empty string, so an empty name must not be compared or
        // it would match one.
        if (!name.empty() && Names()[size_t(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[size_t(layer)] : ""; }

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) Names()[size_t(layer)] = std::move(name);
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        // Unknown names are skipped. "Water" and "UI" give 1 << 4 | 1 << 5 = 48.
        if (layer >= 0) mask.value |= 1u << layer;
    }
    return mask;
}

void LayerMask::Reset() { Names() = DefaultNames(); }

}  // namespace engine
