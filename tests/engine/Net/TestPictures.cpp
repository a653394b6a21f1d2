/*
 * Builds picture files in memory for the tests. Ordinary PNG and JPEG files come from
 * stb_image_write, which hands its output to a callback that collects it in a string. Handmade
 * PNGs are put together chunk by chunk instead, so that the size in the header and the amount of
 * image data can disagree.
 */
#include "TestPictures.h"

#include <cstdlib>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine::testing {
namespace {

// Appends rather than assigns, since the writer may deliver a file in several pieces.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

void AppendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xff);
}

// The CRC-32 that PNG uses, worked out bit by bit without a table.
std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied only for a set bit.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void AppendChunk(std::string& png, const std::string& type, const std::string& data) {
    AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    // The length counts the data alone, but the checksum covers the type as well.
    const std::string body = type + data;
    png += body;
    AppendBigEndian(png, Crc32(body));
}

}  // namespace

std::vector<std::uint8_t> TestPictures::RedOverBlue(int width, int height) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With an odd height the middle row is blue: of 5 rows, 2 are red.
            const bool upper = y < height / 2;
            rgba.insert(rgba.end(), {std::uint8_t(upper ? 255 : 0), 0, std::uint8_t(upper ? 0 : 255), 255});
        }
    }
    return rgba;
}

std::string TestPictures::Png(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::string file;
    stbi_write_png_to_func(Append, &file, width, height, 4, rgba.data(), width * 4);
    return file;
}

std::string TestPictures::Jpeg(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::string file;
    stbi_write_jpg_to_func(Append, &file, width, height, 4, rgba.data(), 100);
    return file;
}

std::string TestPictures::Handmade(std::uint32_t width, std::uint32_t height, std::size_t inflatedBytes) {
    std::string header;
    AppendBigEndian(header, width);
    AppendBigEndian(header, height);
    header += std::string{8, 6, 0, 0, 0};  // 8 bits, RGBA, deflate, no filter method, not interlaced
    std::vector<unsigned char> zeros(inflatedBytes, 0);
    int compressedSize = 0;
    unsigned char* compressed = stbi_zlib_compress(zeros.data(), static_cast<int>(zeros.size()), &compressedSize, 8);
    const std::string data(reinterpret_cast<const char*>(compressed), static_cast<std::size_t>(compressedSize));
    // stb allocates the compressed buffer with malloc and leaves it to the caller to free.
    std::free(compressed);
    std::string png = "\x89PNG\r\n\x1a\n";
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", data);
    AppendChunk(png, "IEND", "");
    return png;
}

// Only a view, so the string must outlive its use; a temporary lasts until the end of the full
// expression.
std::span<const std::uint8_t> TestPictures::Bytes(const std::string& file) {
    return {reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
}

}  // namespace engine::testing
