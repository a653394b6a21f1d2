/*
 * Resamples and filters 8-bit textures with separable kernels. BuildAxis works out, for one
 * direction, which source texels each destination texel reads and at what weight; Filter then
 * applies a column axis and a row axis in one go, while Accumulate adds weighted passes into a
 * float image that Store rounds at the end. Axes that change nothing are copied, and same-size
 * passes along one direction use 16-bit fixed point over the band where all texels read alike,
 * with floats at the edges. Scratch buffers belong to the thread and are shared by the passes, so
 * a pointer into one lasts only until the next use of that buffer.
 */
#include "Rendering/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Rendering/RenderTexture.h"

namespace engine {
namespace {

// Four channels in one register: the gathering pass runs about three times faster than per channel.
using Texel = float __attribute__((vector_size(16)));

constexpr int kC = Texture::kChannels;
// A weight of 1 becomes 32768, which still fits an unsigned 16-bit value.
constexpr float kFixedOne = 32768.0f;
// A channel shifted to the top of 16 bits times a weight in 1/32768, keeping the high half,
// counts in 1/128 of a channel step.
constexpr int kFixedShift = 7;

// Buffers every pass on this thread reuses, so a steady stream of passes allocates nothing.
struct Scratch {
    std::vector<Texel> line;
    std::vector<float> sums;
    std::vector<std::uint16_t> fixedSums;
    std::vector<const std::uint8_t*> sources;
    // Kept apart from the other buffers, because an in-place pass reads it while it fills `sums`,
    // `line` or `fixedSums`.
    std::vector<std::uint8_t> copy;
};

Scratch& Work() {
    thread_local Scratch scratch;
    return scratch;
}

// Grows and never shrinks, and leaves old values in place: the caller must overwrite or clear what
// it uses.
template <class T>
T* Sized(std::vector<T>& buffer, std::size_t count) {
    if (buffer.size() < count) buffer.resize(count);
    return buffer.data();
}

// Needs a size above 0. The second addition and remainder are for negative indices, whose
// remainder is negative in C++: -1 of 4 gives -1 + 4 = 3.
int Address(int index, int size, TextureWrapMode wrap) {
    if (wrap == TextureWrapMode::Repeat) return ((index % size) + size) % size;
    return std::clamp(index, 0, size - 1);
}

// A far-off tap reads what it would read one texel outside (clamped) or one period away (repeated),
// which keeps every index within int.
double Bounded(double at, int size, TextureWrapMode wrap) {
    // fmod keeps the sign, so the result lies between -size and size and Address folds it into the
    // texture.
    if (wrap == TextureWrapMode::Repeat) return std::fmod(at, static_cast<double>(size));
    return std::clamp(at, -1.0, static_cast<double>(size));
}

// Merges taps that land on the same texel, as happens at clamped edges. `first` is where this
// destination's taps start; searching from 0 would add the weight to another destination's tap.
void AddTap(std::vector<Resampler::AxisTap>& taps, std::size_t first, int index, float weight) {
    // Dropping empty taps leaves a single tap where a position falls exactly on a texel, which the
    // identity test in BuildAxis depends on.
    if (weight == 0.0f) return;
    for (std::size_t i = first; i < taps.size(); ++i) {
        if (taps[i].index != index) continue;
        taps[i].weight += weight;
        return;
    }
    taps.push_back({index, weight});
}

// Compares distances from the destination, not indices, and in order; the weights must be equal
// exactly, since the whole band is blended with the middle's weights.
bool SameOffsets(std::span<const Resampler::AxisTap> taps, int destination, std::span<const Resampler::AxisTap> like,
                 int likeDestination) {
    if (taps.size() != like.size()) return false;
    for (std::size_t i = 0; i < taps.size(); ++i) {
        if (taps[i].index - destination != like[i].index - likeDestination) return false;
        if (taps[i].weight != like[i].weight) return false;
    }
    return true;
}

// The run of destinations around the middle that read like the middle one. A sum of full
// channels must stay within 16 bits: the weights may not add up to 2 or more.
Resampler::Band FindBand(const Resampler::Axis& axis) {
    Resampler::Band band;
    const int middle = axis.size() / 2;
    const std::span<const Resampler::AxisTap> like = axis.At(middle);
    if (like.empty()) return band;
    long total = 0;
    for (const Resampler::AxisTap& tap : like) {
        // Written as a negation so that NaN is refused too. A fresh Band is returned because
        // `band` may already hold earlier taps.
        if (!(tap.weight >= 0.0f && tap.weight <= 1.0f)) return {};
        const long fixed = std::lround(tap.weight * kFixedOne);
        total += fixed;
        band.offsets.push_back(tap.index - middle);
        band.weights.push_back(static_cast<std::uint16_t>(fixed));
    }
    // At the largest total, 65535, a channel of 255 sums to at most 65279, which leaves room for
    // the 64 that StoreFixed adds.
    if (total > 0xFFFF) return {};
    band.begin = middle;
    band.end = middle + 1;
    while (band.begin > 0 && SameOffsets(axis.At(band.begin - 1), band.begin - 1, like, middle)) --band.begin;
    while (band.end < axis.size() && SameOffsets(axis.At(band.end), band.end, like, middle)) ++band.end;
    return band;
}

// Clamped first, so adding a half and cutting rounds to the nearest level without a library call
// in the per-texel loop.
std::uint8_t ToChannel(float value) {
    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
}

// For 100 at weight 16384 (a half): 25600 * 16384 >> 16 = 6400, which is 50 in steps of 1/128. The
// 32-bit product keeps the multiplication from overflowing.
std::uint16_t Scaled(std::uint8_t value, std::uint16_t weight) {
    const auto high = static_cast<std::uint16_t>(value << 8);
    return static_cast<std::uint16_t>((static_cast<std::uint32_t>(high) * weight) >> 16);
}

// sums[i] = the sum of every source's byte i at its weight. Taking four sources a sweep reads and
// writes the sums a quarter as often; the loops run in 16-bit lanes, eight to a register.
void BlendFixed(const std::uint8_t* const* sources, const std::uint16_t* weights, std::size_t taps, std::size_t count,
                std::uint16_t* __restrict sums) {
    // The buffer still holds the sums of the previous row.
    std::fill(sums, sums + count, std::uint16_t{0});
    std::size_t k = 0;
    for (; k + 4 <= taps; k += 4) {
        const std::uint8_t* __restrict a = sources[k];
        const std::uint8_t* __restrict b = sources[k + 1];
        const std::uint8_t* __restrict c = sources[k + 2];
        const std::uint8_t* __restrict d = sources[k + 3];
        const std::uint16_t wa = weights[k], wb = weights[k + 1], wc = weights[k + 2], wd = weights[k + 3];
        for (std::size_t i = 0; i < count; ++i)
            sums[i] = static_cast<std::uint16_t>(sums[i] + Scaled(a[i], wa) + Scaled(b[i], wb) + Scaled(c[i], wc) +
                                                 Scaled(d[i], wd));
    }
    // The taps left over when their number is no multiple of four: nine taps take two sweeps above
    // and one here.
    for (; k < taps; ++k) {
        const std::uint8_t* __restrict a = sources[k];
        const std::uint16_t wa = weights[k];
        for (std::size_t i = 0; i < count; ++i) sums[i] = static_cast<std::uint16_t>(sums[i] + Scaled(a[i], wa));
    }
}

void StoreFixed(const std::uint16_t* sums, std::size_t count, std::uint8_t* out) {
    // Half a channel step, so the shift rounds to nearest: 12800 + 64 = 12864, shifted by 7, gives
    // 100.
    constexpr int kHalf = 1 << (kFixedShift - 1);
    for (std::size_t i = 0; i < count; ++i) {
        const auto level = static_cast<std::uint16_t>(static_cast<std::uint16_t>(sums[i] + kHalf) >> kFixedShift);
        // Weights may total nearly 2, so a level can reach 510 and would wrap in 8 bits without
        // the limit.
        out[i] = static_cast<std::uint8_t>(std::min<std::uint16_t>(level, 255));
    }
}

// One destination texel from the source row `in` through the taps of its column.
void GatherTexel(const std::uint8_t* in, std::span<const Resampler::AxisTap> taps, std::uint8_t* out) {
    Texel sum = {0.0f, 0.0f, 0.0f, 0.0f};
    for (const Resampler::AxisTap& tap : taps) {
        const std::uint8_t* texel = in + static_cast<std::size_t>(tap.index) * kC;
        sum += tap.weight * Texel{float(texel[0]), float(texel[1]), float(texel[2]), float(texel[3])};
    }
    for (int c = 0; c < kC; ++c) out[c] = ToChannel(sum[c]);
}

// Every row through `columns`, whose band covers the inside of the row.
void FilterRows(const std::uint8_t* pixels, int width, int height, const Resampler::Axis& columns,
                std::uint8_t* target) {
    const Resampler::Band& band = columns.band;
    const std::size_t stride = static_cast<std::size_t>(width) * kC;
    const std::size_t count = static_cast<std::size_t>(band.end - band.begin) * kC;
    const std::size_t taps = band.offsets.size();
    Scratch& work = Work();
    // Sized for the band alone; the texels beside it go through GatherTexel.
    std::uint16_t* sums = Sized(work.fixedSums, count);
    const std::uint8_t** sources = Sized(work.sources, taps);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = pixels + y * stride;
        std::uint8_t* out = target + y * stride;
        // Each source is the same row shifted by one tap's offset, so byte i of all of them
        // belongs to byte i of the band. The shifted runs stay inside the row because each band
        // texel really has these taps.
        for (std::size_t k = 0; k < taps; ++k)
            sources[k] = in + static_cast<std::ptrdiff_t>(band.begin + band.offsets[k]) * kC;
        BlendFixed(sources, band.weights.data(), taps, count, sums);
        StoreFixed(sums, count, out + static_cast<std::size_t>(band.begin) * kC);
        for (int x = 0; x < band.begin; ++x) GatherTexel(in, columns.At(x), out + x * kC);
        for (int x = band.end; x < width; ++x) GatherTexel(in, columns.At(x), out + x * kC);
    }
}

// Every column through `rows`, whose band covers the inside of the column: whole rows are blended,
// so the pass reads memory in order.
void FilterColumns(const std::uint8_t* pixels, int width, const Resampler::Axis& rows, std::uint8_t* target) {
    const Resampler::Band& band = rows.band;
    const std::size_t stride = static_cast<std::size_t>(width) * kC;
    const std::size_t taps = band.offsets.size();
    Scratch& work = Work();
    std::uint16_t* sums = Sized(work.fixedSums, stride);
    const std::uint8_t** sources = Sized(work.sources, taps);
    for (int y = band.begin; y < band.end; ++y) {
        // A whole source row per tap: the offset applies to rows here, so every byte of the row
        // shares its weight.
        for (std::size_t k = 0; k < taps; ++k) sources[k] = pixels + (y + band.offsets[k]) * stride;
        BlendFixed(sources, band.weights.data(), taps, stride, sums);
        StoreFixed(sums, stride, target + y * stride);
    }
    float* line = Sized(work.sums, stride);
    // Rows outside the band have taps of their own and are summed in floats, cleared for each row.
    auto edge = [&](int y) {
        std::fill(line, line + stride, 0.0f);
        for (const Resampler::AxisTap& tap : rows.At(y)) {
            const std::uint8_t* in = pixels + tap.index * stride;
            for (std::size_t i = 0; i < stride; ++i) line[i] += tap.weight * in[i];
        }
        std::uint8_t* out = target + y * stride;
        for (std::size_t i = 0; i < stride; ++i) out[i] = ToChannel(line[i]);
    };
    for (int y = 0; y < band.begin; ++y) edge(y);
    for (int y = band.end; y < rows.size(); ++y) edge(y);
}

// Adds one source row, `weight` times, sampled through `columns`, to a destination row.
void AddRow(const std::uint8_t* in, int sourceWidth, const Resampler::Axis& columns, float weight, float* out) {
    const int width = columns.size();
    // Each destination texel reads only its own column, so the plain loop over bytes replaces the
    // taps.
    if (columns.identity) {
        const std::size_t count = static_cast<std::size_t>(width) * kC;
        for (std::size_t i = 0; i < count; ++i) out[i] += weight * in[i];
        return;
    }
    // The row weight is applied once per source texel here, rather than again for every tap below.
    // `sums` cannot serve as the buffer, because Filter passes it in as `out`.
    Texel* line = Sized(Work().line, static_cast<std::size_t>(sourceWidth));
    for (int i = 0; i < sourceWidth; ++i) {
        const std::uint8_t* texel = in + static_cast<std::size_t>(i) * kC;
        line[i] = weight * Texel{float(texel[0]), float(texel[1]), float(texel[2]), float(texel[3])};
    }
    for (int x = 0; x < width; ++x) {
        Texel sum = {0.0f, 0.0f, 0.0f, 0.0f};
        for (const Resampler::AxisTap& column : columns.At(x)) sum += column.weight * line[column.index];
        for (int c = 0; c < kC; ++c) out[x * kC + c] += sum[c];
    }
}

// The source's pixels, or a copy of them when the pass draws into its own source.
const std::uint8_t* SourcePixels(const Texture& source, const RenderTexture& destination) {
    if (&source != static_cast<const Texture*>(&destination)) return source.pixels().data();
    std::vector<std::uint8_t>& copy = Work().copy;
    copy.assign(source.pixels().begin(), source.pixels().end());
    return copy.data();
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
        // Lines up texel centres, not corners; at equal sizes this is exactly d.
        const double centre = (d + 0.5) * scale - 0.5;
        for (const KernelTap& tap : kernel) {
            const double at = Bounded(centre + tap.offset, sourceSize, wrap);
            if (filter == FilterMode::Point) {
                // Rounds halves up: a position of 0.5 reads texel 1.
                AddTap(axis.taps, first, Address(static_cast<int>(std::floor(at + 0.5)), sourceSize, wrap), tap.weight);
                continue;
            }
            const double low = std::floor(at);
            // The share of the upper neighbour; floor rather than a cast keeps it from going
            // negative left of texel 0.
            const auto fraction = static_cast<float>(at - low);
            const int index = static_cast<int>(low);
            AddTap(axis.taps, first, Address(index, sourceSize, wrap), tap.weight * (1.0f - fraction));
            AddTap(axis.taps, first, Address(index + 1, sourceSize, wrap), tap.weight * fraction);
        }
    }
    // The closing entry gives the last destination's taps their end.
    axis.begin.push_back(static_cast<int>(axis.taps.size()));
    // The count is compared first, so that taps[d] below stays in range.
    axis.identity = sourceSize == destinationSize && axis.taps.size() == static_cast<std::size_t>(destinationSize);
    for (int d = 0; axis.identity && d < destinationSize; ++d)
        axis.identity = axis.taps[d].index == d && axis.taps[d].weight == 1.0f;
    // Offsets repeat from texel to texel only when the sizes match; otherwise the distance between
    // source and destination drifts along the axis.
    if (sourceSize == destinationSize && destinationSize > 0 && !axis.identity) axis.band = FindBand(axis);
    return axis;
}

Resampler::Image Resampler::Blank(int width, int height) {
    return Image(static_cast<std::size_t>(width) * height * Texture::kChannels, 0.0f);
}

// The image must hold columns.size() by rows.size() texels, as Blank makes it. Repeated calls add
// up, and since nothing is rounded or limited before Store, faint contributions are not lost
// between them.
void Resampler::Accumulate(const Texture& source, const Axis& columns, const Axis& rows, float weight, Image& image) {
    const int width = columns.size();
    const std::size_t stride = static_cast<std::size_t>(source.width()) * kC;
    const std::uint8_t* pixels = source.pixels().data();
    for (int y = 0; y < rows.size(); ++y) {
        float* out = image.data() + static_cast<std::size_t>(y) * width * kC;
        for (const AxisTap& row : rows.At(y))
            AddRow(pixels + row.index * stride, source.width(), columns, row.weight * weight, out);
    }
}

void Resampler::Filter(const Texture& source, const Axis& columns, const Axis& rows, RenderTexture& destination) {
    // Comes before any pixel pointer is taken, as creating the texture reallocates its pixels, and
    // the source may be this same texture.
    if (!destination.Create()) return;
    const std::uint8_t* pixels = SourcePixels(source, destination);
    std::uint8_t* target = destination.mutablePixels().data();
    const std::size_t width = static_cast<std::size_t>(columns.size()) * kC;
    if (columns.identity && rows.identity) {
        // memcpy must not overlap; SourcePixels has made a copy when source and destination are
        // the same.
        std::memcpy(target, pixels, width * rows.size());
        return;
    }
    // A blur along x at unchanged size ends here, one along y in the branch below. Resizing or
    // filtering in both directions takes the general path.
    if (rows.identity && !columns.band.empty()) {
        FilterRows(pixels, columns.size(), rows.size(), columns, target);
        return;
    }
    if (columns.identity && !rows.band.empty()) {
        FilterColumns(pixels, columns.size(), rows, target);
        return;
    }
    const std::size_t stride = static_cast<std::size_t>(source.width()) * kC;
    float* out = Sized(Work().sums, width);
    for (int y = 0; y < rows.size(); ++y) {
        std::fill(out, out + width, 0.0f);
        // Each row tap samples its source row through the columns and adds it to the sum, so both
        // directions are done before the single rounding.
        for (const AxisTap& row : rows.At(y))
            AddRow(pixels + row.index * stride, source.width(), columns, row.weight, out);
        std::uint8_t* to = target + static_cast<std::size_t>(y) * width;
        for (std::size_t i = 0; i < width; ++i) to[i] = ToChannel(out[i]);
    }
}

void Resampler::Store(const Image& image, RenderTexture& destination) {
    if (!destination.Create()) return;
    std::vector<std::uint8_t>& pixels = destination.mutablePixels();
    // The image must have at least as many values as the destination has bytes; values outside 0
    // to 255 are limited here.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = ToChannel(image[i]);
}

void Resampler::Copy(const Texture& source, RenderTexture& destination) {
    // At the same size every destination centre lands on its own texel, whatever the modes.
    if (source.width() == destination.width() && source.height() == destination.height()) {
        if (destination.Create()) destination.mutablePixels() = source.pixels();
        return;
    }
    // The directions are built apart, so when only the height changes the columns can still be an
    // identity and AddRow skips their taps.
    const Axis columns = BuildAxis(source.width(), destination.width(), kCentre, source.filterMode, source.wrapMode);
    const Axis rows = BuildAxis(source.height(), destination.height(), kCentre, source.filterMode, source.wrapMode);
    Filter(source, columns, rows, destination);
}

}  // namespace engine
