/*
 * Represents a set of layers as 32 bits, one per layer, next to static functions for the shared
 * layer names.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// 32 layers, each with an optional name, and masks of them.
class LayerMask {
public:
    LayerMask() = default;
    explicit LayerMask(uint32_t bits) : value(bits) {}
    uint32_t value = 0;

    // The range is tested first because shifting by 32 or more is undefined. With value 48, layer
    // 5 gives 48 >> 5 = 1, so it is contained.
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }

    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static void Reset();
};

}  // namespace engine
