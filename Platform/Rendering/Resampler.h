#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Rendering/Texture.h"

namespace engine {

class RenderTexture;

// Full-screen sampling on the CPU. A destination pixel's centre maps onto the source (stretched
// when the sizes differ); each kernel tap samples the source at an offset from there with the
// source's filter and wrap modes. Sampling is separable: a pass weighs source columns for each
// destination column and source rows for each destination row.
class Resampler {
public:
    // An offset from the mapped centre, in source texels, and its weight.
    struct KernelTap {
        float offset;
        float weight;
    };
    struct AxisTap {
        int index;
        float weight;
    };
    // Destinations in [begin, end) each read the same offsets from their own index at the same
    // weights; edges, where taps clamp or wrap, fall outside. Weights are in 1/32768 so the blend
    // runs in 16-bit lanes; a band is empty when the sizes differ or a weight does not fit.
    struct Band {
        int begin = 0;
        int end = 0;
        std::vector<int> offsets;
        std::vector<std::uint16_t> weights;
        bool empty() const { return begin >= end; }
    };
    // For every destination index along one axis, the source indices it reads and their weights.
    struct Axis {
        std::vector<int> begin;
        std::vector<AxisTap> taps;
        // Every destination index reads its own source index at full weight.
        bool identity = false;
        Band band;
        int size() const { return static_cast<int>(begin.size()) - 1; }
        std::span<const AxisTap> At(int destination) const {
            return {taps.data() + begin[destination], taps.data() + begin[destination + 1]};
        }
    };

    static constexpr KernelTap kCentre[] = {{0.0f, 1.0f}};

    static Axis BuildAxis(int sourceSize, int destinationSize, std::span<const KernelTap> kernel, FilterMode filter,
                          TextureWrapMode wrap);

    // An image of the destination's size in channel units 0..255, rows top to bottom.
    using Image = std::vector<float>;
    static Image Blank(int width, int height);

    // Adds `weight` times the source sampled through `columns` and `rows` to `image`. Rows count in
    // the source's storage order, top to bottom.
    static void Accumulate(const Texture& source, const Axis& columns, const Axis& rows, float weight, Image& image);
    static void Store(const Image& image, RenderTexture& destination);
    // The same as accumulating at full weight into a blank image and storing it, one row at a
    // time, so no image of the destination's size is ever made. A pass along one axis of a band
    // blends its inside in fixed point, within one step of that. The source may be the destination.
    static void Filter(const Texture& source, const Axis& columns, const Axis& rows, RenderTexture& destination);

    // A straight copy: the source stretched over the destination.
    static void Copy(const Texture& source, RenderTexture& destination);
};

}  // namespace engine
