/*
 * Loads PNG files and reduces pictures to numbers that tests can compare, such as brightness, hue,
 * change and sharpness. The rectangle measures go through ForEachIn, which clips to the picture,
 * and the means through MeanOver on top of it. Whole-picture measures walk the bytes or pixels
 * directly, and none of them uses alpha.
 */
#include "Picture.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace engine::testing {
namespace {

// Calls `visit` on every pixel of the rectangle that lies inside the picture; how many it visited.
template <class Visit>
int ForEachIn(const Picture& picture, int x0, int y0, int w, int h, Visit visit) {
    int count = 0;
    // Clipping example: x0 = -2 and w = 5 in a picture 10 wide visits columns 0, 1 and 2.
    for (int y = std::max(0, y0); y < std::min(picture.height, y0 + h); ++y) {
        for (int x = std::max(0, x0); x < std::min(picture.width, x0 + w); ++x) {
            visit(x, y);
            ++count;
        }
    }
    return count;
}

template <class Measure>
double MeanOver(const Picture& picture, int x0, int y0, int w, int h, Measure measure) {
    double sum = 0.0;
    const int count = ForEachIn(picture, x0, y0, w, h, [&](int x, int y) { sum += measure(x, y); });
    // Divides by the pixels visited, not by w * h, so a rectangle partly outside is not darkened;
    // one wholly outside gives 0.
    return count ? sum / count : 0.0;
}

}  // namespace

Picture Picture::ReadPng(const std::string& path) {
    Picture picture;
    int channels = 0;
    // The final 4 makes the decoder deliver RGBA whatever the file holds; `channels` receives the
    // file's own count and is not used.
    stbi_uc* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
    if (!pixels) return {};
    picture.rgba.assign(pixels, pixels + std::size_t(picture.width) * std::size_t(picture.height) * 4);
    stbi_image_free(pixels);
    return picture;
}

// The weights add up to 1, which keeps the result within 0 to 255; pure green gives about 182.4.
float Picture::Luma(int r, int g, int b) { return 0.2126f * float(r) + 0.7152f * float(g) + 0.0722f * float(b); }

float Picture::Luma(int x, int y) const {
    const std::uint8_t* p = At(x, y);
    return Luma(p[0], p[1], p[2]);
}

float Picture::Hue(int x, int y) const {
    const std::uint8_t* p = At(x, y);
    const float r = p[0], g = p[1], b = p[2];
    const float top = std::max({r, g, b});
    const float chroma = top - std::min({r, g, b});
    // Greys have no hue and return 0, the same as pure red.
    if (chroma <= 0.0f) return 0.0f;
    float sector = top == r ? (g - b) / chroma : top == g ? (b - r) / chroma + 2.0f : (r - g) / chroma + 4.0f;
    // Reds leaning to blue come out negative: (255, 0, 128) gives -0.502, becomes 5.498, and ends
    // near 330 degrees.
    if (sector < 0.0f) sector += 6.0f;
    return sector * 60.0f;
}

int Picture::DistinctColours() const {
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        colours.insert(std::uint32_t(rgba[i]) << 16 | std::uint32_t(rgba[i + 1]) << 8 | rgba[i + 2]);
    return int(colours.size());
}

float Picture::ChangedShare(const Picture& other) const {
    // Pictures that cannot be compared count as wholly changed. Only byte counts are compared, not
    // width and height.
    if (other.rgba.size() != rgba.size() || rgba.empty()) return 1.0f;
    std::size_t changed = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        int difference = 0;
        for (int c = 0; c < 3; ++c)
            difference = std::max(difference, std::abs(int(rgba[i + c]) - int(other.rgba[i + c])));
        // The largest channel difference decides: 10 against 13 is unchanged, 10 against 14 is
        // changed.
        if (difference > 3) ++changed;
    }
    return float(changed) / (float(rgba.size()) / 4.0f);
}

double Picture::HighFrequencyEnergy() const {
    double sum = 0.0;
    // The last row and column have no further neighbour and serve only as one. A picture one pixel
    // wide or high therefore yields 0, and the max below avoids dividing by zero.
    for (int y = 0; y + 1 < height; ++y) {
        for (int x = 0; x + 1 < width; ++x) {
            const double dx = Luma(x + 1, y) - Luma(x, y);
            const double dy = Luma(x, y + 1) - Luma(x, y);
            sum += dx * dx + dy * dy;
        }
    }
    return sum / double(std::max(1, (width - 1) * (height - 1)));
}

int Picture::Count(int x, int y, int w, int h, const std::function<bool(int r, int g, int b)>& test) const {
    int passed = 0;
    ForEachIn(*this, x, y, w, h, [&](int px, int py) {
        const std::uint8_t* p = At(px, py);
        if (test(p[0], p[1], p[2])) ++passed;
    });
    return passed;
}

int Picture::BrightPixels(int x, int y, int w, int h, float luma) const {
    return Count(x, y, w, h, [luma](int r, int g, int b) { return Luma(r, g, b) > luma; });
}

double Picture::MeanLuma(int x, int y, int w, int h) const {
    return MeanOver(*this, x, y, w, h, [this](int px, int py) { return Luma(px, py); });
}

double Picture::ChannelSpread(int x, int y, int w, int h) const {
    return MeanOver(*this, x, y, w, h, [this](int px, int py) {
        const std::uint8_t* p = At(px, py);
        // Absolute for each pixel, so a red fringe and a blue fringe add up instead of cancelling
        // out.
        return std::abs(int(p[0]) - int(p[2]));
    });
}

}  // namespace engine::testing
