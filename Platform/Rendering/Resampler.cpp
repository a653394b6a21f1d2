#include "Rendering/Resampler.h"

#include <algorithm>
#include <cmath>

#include "Rendering/RenderTexture.h"

namespace engine {
namespace {

// Four channels in one register: the gathering pass runs about three times faster than per channel.
using Texel = float __attribute__((vector_size(16)));

int Address(int index, int size, TextureWrapMode wrap) {
    if (wrap == TextureWrapMode::Repeat) return ((index % size) + size) % size;
    return std::clamp(index, 0, size - 1);
}

// A far-off tap reads what it would read one texel outside (clamped) or one period away (repeated),
// which keeps every index within int.
double Bounded(double at, int size, TextureWrapMode wrap) {
    if (wrap == TextureWrapMode::Repeat) return std::fmod(at, static_cast<double>(size));
    return std::clamp(at, -1.0, static_cast<double>(size));
}

void AddTap(std::vector<Resampler::AxisTap>& taps, std::size_t first, int index, float weight) {
    if (weight == 0.0f) return;
    for (std::size_t i = first; i < taps.size(); ++i) {
        if (taps[i].index != index) continue;
        taps[i].weight += weight;
        return;
    }
    taps.push_back({index, weight});
}

}  // namespace

Resampler::Axis Resampler::BuildAxis(int sourceSize, int destinationSize, std::span<const KernelTap> kernel,
                                     FilterMode filter, TextureWrapMode wrap) {
    Axis axis;
    axis.begin.reserve(static_cast<std::size_t>(destinationSize) + 1);
    const double scale = static_cast<double>(sourceSize) / destinationSize;
    for (int d = 0; d < destinationSize; ++d) {
        axis.begin.push_back(static_cast<int>(axis.taps.size()));
        const std::size_t first = axis.taps.size();
        const double centre = (d + 0.5) * scale - 0.5;
        for (const KernelTap& tap : kernel) {
            const double at = Bounded(centre + tap.offset, sourceSize, wrap);
            if (filter == FilterMode::Point) {
                AddTap(axis.taps, first, Address(static_cast<int>(std::floor(at + 0.5)), sourceSize, wrap), tap.weight);
                continue;
            }
            const double low = std::floor(at);
            const float fraction = static_cast<float>(at - low);
            const int index = static_cast<int>(low);
            AddTap(axis.taps, first, Address(index, sourceSize, wrap), tap.weight * (1.0f - fraction));
            AddTap(axis.taps, first, Address(index + 1, sourceSize, wrap), tap.weight * fraction);
        }
    }
    axis.begin.push_back(static_cast<int>(axis.taps.size()));
    axis.identity = sourceSize == destinationSize && axis.taps.size() == static_cast<std::size_t>(destinationSize);
    for (int d = 0; axis.identity && d < destinationSize; ++d)
        axis.identity = axis.taps[d].index == d && axis.taps[d].weight == 1.0f;
    return axis;
}

Resampler::Image Resampler::Blank(int width, int height) {
    return Image(static_cast<std::size_t>(width) * height * Texture::kChannels, 0.0f);
}

namespace {

// Adds one source row, `weight` times, sampled through `columns`, to a destination row.
void AddRow(const std::uint8_t* in, const Resampler::Axis& columns, float weight, std::vector<Texel>& line,
            float* out) {
    constexpr int kC = Texture::kChannels;
    const int width = columns.size();
    if (columns.identity) {
        const std::size_t count = static_cast<std::size_t>(width) * kC;
        for (std::size_t i = 0; i < count; ++i) out[i] += weight * in[i];
        return;
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
        const std::uint8_t* texel = in + i * kC;
        line[i] = weight * Texel{float(texel[0]), float(texel[1]), float(texel[2]), float(texel[3])};
    }
    for (int x = 0; x < width; ++x) {
        Texel sum = {0.0f, 0.0f, 0.0f, 0.0f};
        for (const Resampler::AxisTap& column : columns.At(x)) sum += column.weight * line[column.index];
        for (int c = 0; c < kC; ++c) out[x * kC + c] += sum[c];
    }
}

std::uint8_t ToChannel(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f); }

}  // namespace

void Resampler::Accumulate(const Texture& source, const Axis& columns, const Axis& rows, float weight, Image& image) {
    constexpr int kC = Texture::kChannels;
    const int width = columns.size();
    const std::size_t stride = static_cast<std::size_t>(source.width()) * kC;
    const std::uint8_t* pixels = source.pixels().data();
    std::vector<Texel> line(static_cast<std::size_t>(source.width()));
    for (int y = 0; y < rows.size(); ++y) {
        float* out = image.data() + static_cast<std::size_t>(y) * width * kC;
        for (const AxisTap& row : rows.At(y))
            AddRow(pixels + row.index * stride, columns, row.weight * weight, line, out);
    }
}

void Resampler::Filter(const Texture& source, const Axis& columns, const Axis& rows, RenderTexture& destination) {
    if (!destination.Create()) return;
    constexpr int kC = Texture::kChannels;
    const std::size_t width = static_cast<std::size_t>(columns.size()) * kC;
    const std::size_t stride = static_cast<std::size_t>(source.width()) * kC;
    const std::uint8_t* pixels = source.pixels().data();
    std::uint8_t* target = destination.mutablePixels().data();
    std::vector<Texel> line(static_cast<std::size_t>(source.width()));
    std::vector<float> out(width);
    for (int y = 0; y < rows.size(); ++y) {
        std::fill(out.begin(), out.end(), 0.0f);
        for (const AxisTap& row : rows.At(y))
            AddRow(pixels + row.index * stride, columns, row.weight, line, out.data());
        std::uint8_t* to = target + static_cast<std::size_t>(y) * width;
        for (std::size_t i = 0; i < width; ++i) to[i] = ToChannel(out[i]);
    }
}

void Resampler::Store(const Image& image, RenderTexture& destination) {
    if (!destination.Create()) return;
    std::vector<std::uint8_t>& pixels = destination.mutablePixels();
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = ToChannel(image[i]);
}

void Resampler::Copy(const Texture& source, RenderTexture& destination) {
    const Axis columns = BuildAxis(source.width(), destination.width(), kCentre, source.filterMode, source.wrapMode);
    const Axis rows = BuildAxis(source.height(), destination.height(), kCentre, source.filterMode, source.wrapMode);
    if (columns.identity && rows.identity) {
        if (destination.Create()) destination.mutablePixels() = source.pixels();
        return;
    }
    Filter(source, columns, rows, destination);
}

}  // namespace engine
