#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::testing {

// An RGBA picture (width * height * 4 bytes) and the measures the tests judge pictures by. Its
// rows keep the order of where it came from: a frame read back from the window's device holds
// them from the bottom, a PNG file from the top, and every y below counts rows in that order.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // A PNG file's pixels as the runner wrote them, rows from the top; no pixels when the file
    // cannot be read.
    static Picture ReadPng(const std::string& path);
    // The brightness people see in a colour, 0 to 255.
    static float Luma(int r, int g, int b);

    const std::uint8_t* At(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
    float Luma(int x, int y) const;
    // Hue in degrees, 0 to 360 (red 0, green 120, blue 240).
    float Hue(int x, int y) const;
    int DistinctColours() const;
    // Share of pixels whose colour differs from `other`'s by more than a few levels.
    float ChangedShare(const Picture& other) const;
    // Mean squared difference between neighbouring pixels' luma: what a blur takes away.
    double HighFrequencyEnergy() const;
    // Pixels inside the rectangle (x, y its first pixel, w by h) whose colour passes `test`.
    int Count(int x, int y, int w, int h, const std::function<bool(int r, int g, int b)>& test) const;
    // Pixels inside the rectangle brighter than `luma`.
    int BrightPixels(int x, int y, int w, int h, float luma) const;
    // Mean luma inside the rectangle.
    double MeanLuma(int x, int y, int w, int h) const;
    // Mean difference between red and blue inside the rectangle: how far the channels part.
    double ChannelSpread(int x, int y, int w, int h) const;
};

}  // namespace engine::testing
