#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "EngineTest.h"
#include "Net/DecodedImage.h"
#include "Net/HttpSettings.h"
#include "TestPictures.h"

namespace engine::testing {
namespace {

using namespace std::string_literals;

using DecodedImageTest = EngineTest;

struct Format {
    const char* name;
    std::string (*encode)(int, int, const std::vector<std::uint8_t>&);
    int tolerance;
};

TEST_F(DecodedImageTest, DecodesPngAndJpegWithRowsFromTheTop) {
    const std::vector<Format> formats = {{"png", TestPictures::Png, 0}, {"jpeg", TestPictures::Jpeg, 6}};
    const auto pixels = TestPictures::RedOverBlue(16, 16);
    for (const Format& format : formats) {
        SCOPED_TRACE(format.name);
        std::string error;
        const auto image = DecodedImage::Decode(TestPictures::Bytes(format.encode(16, 16, pixels)), error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, 16);
        EXPECT_EQ(image->height, 16);
        ASSERT_EQ(image->rgba.size(), pixels.size());
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            ASSERT_LE(std::abs(int(image->rgba[i]) - int(pixels[i])), format.tolerance) << "byte " << i;
        }
    }
}

TEST_F(DecodedImageTest, RefusesFilesThatAreNotPicturesItReads) {
    const std::string png = TestPictures::Png(16, 16, TestPictures::RedOverBlue(16, 16));
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"empty", ""},
        {"text", "this is not a picture"},
        {"truncated png", png.substr(0, png.size() / 2)},
        {"gif", "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,"s},
        {"png header of 60000 x 60000", TestPictures::Handmade(60000, 60000, 64)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(DecodedImage::Decode(TestPictures::Bytes(c.file), error));
        EXPECT_FALSE(error.empty());
    }
}

// Found by the picture fuzzer: a Huffman table whose code counts add up to more than 256 made
// the decoder write past its table.
TEST_F(DecodedImageTest, RefusesAJpegWithAnOverfullHuffmanTable) {
    // The second starts with a run of FF bytes before its start-of-image marker, which the decoder accepts.
    for (const char* name : {"huffman-table-overflow.jpg", "huffman-table-overflow-after-fill.jpg"}) {
        std::ifstream in(std::string(HOTEL_TESTS_DIR) + "/engine/Assets/Net/" + name, std::ios::binary);
        const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(file.empty()) << name;
        std::string error;
        EXPECT_FALSE(DecodedImage::Decode(TestPictures::Bytes(file), error)) << name;
        EXPECT_NE(error.find("JPEG Huffman tables the decoder cannot hold"), std::string::npos)
            << name << ": " << error;
    }
    std::string error;
    const std::string many = "\xff\xd8" + std::string(100, '\0') + [] {
        std::string segments;
        for (int i = 0; i < 65; ++i) segments += std::string("\xff\xc4\x00\x13", 4) + std::string(17, '\0');
        return segments;
    }();
    EXPECT_FALSE(DecodedImage::Decode(TestPictures::Bytes(many), error));
    EXPECT_NE(error.find("Huffman"), std::string::npos) << error;
}

// Found by the picture fuzzer, for the sanitizer runs: a PNG whose first image-data chunk is empty
// (the decoder copies nothing into a buffer it has not allocated yet), a JPEG whose scan uses a
// Huffman table it never defines (the decoder read the table from uninitialised memory), and a
// JPEG whose data runs the decoder's bit count below zero.
TEST_F(DecodedImageTest, PicturesThatOnceMisledTheDecoderAreDecodedOrRefusedCleanly) {
    for (const char* name : {"empty-first-image-chunk.png", "undefined-huffman-table.jpg", "negative-bit-count.jpg"}) {
        std::ifstream in(std::string(HOTEL_TESTS_DIR) + "/engine/Assets/Net/" + name, std::ios::binary);
        const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(file.empty()) << name;
        std::string error;
        const auto image = DecodedImage::Decode(TestPictures::Bytes(file), error);
        if (image) {
            EXPECT_EQ(image->rgba.size(), std::size_t(image->width) * std::size_t(image->height) * 4) << name;
        } else {
            EXPECT_FALSE(error.empty()) << name;
        }
    }
}

TEST_F(DecodedImageTest, RefusesAPictureOverTheBudgetBeforeDecodingIt) {
    const std::string png = TestPictures::Png(16, 16, TestPictures::RedOverBlue(16, 16));
    std::string error;
    HttpSettings::current().imageBudgetBytes = 16 * 16 * 4;
    EXPECT_TRUE(DecodedImage::Decode(TestPictures::Bytes(png), error)) << error;

    HttpSettings::current().imageBudgetBytes = 16 * 16 * 4 - 1;
    EXPECT_FALSE(DecodedImage::Decode(TestPictures::Bytes(png), error));
    EXPECT_NE(error.find("16 x 16"), std::string::npos) << error;
    EXPECT_NE(error.find("budget"), std::string::npos) << error;
}

TEST_F(DecodedImageTest, RefusesImageDataThatInflatesFarBeyondThePicture) {
    HttpSettings::current().imageBudgetBytes = 64u << 10;
    std::string error;
    const auto exact =
        DecodedImage::Decode(TestPictures::Bytes(TestPictures::Handmade(16, 16, 16 * (1 + 16 * 4))), error);
    ASSERT_TRUE(exact) << error;
    EXPECT_EQ(exact->rgba, std::vector<std::uint8_t>(16 * 16 * 4, 0));

    EXPECT_FALSE(DecodedImage::Decode(TestPictures::Bytes(TestPictures::Handmade(16, 16, 1u << 20)), error));
}

}  // namespace
}  // namespace engine::testing
