/*
 * Tests textures that hold their own pixels: building them from raw bytes or PNG data, editing
 * them, and loading them as assets. Two conventions run through it: stored bytes start with the
 * top row while pixel coordinates count from the bottom, and edits stay in a separate copy until
 * Apply hands them to the device. The PNG writer is compiled privately into this test, so valid
 * files are made in memory and then damaged on purpose.
 */
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Core/Asset.h"
#include "Core/SerializeContext.h"
#include "EngineTest.h"
#include "Pictures.h"
#include "Rendering/Graphics.h"
#include "Rendering/RenderTexture.h"

namespace engine::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// 2 x 2, rows top to bottom: red, green / blue, white.
const Bytes kFourColours = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};

// The PNG writer hands over its output through this callback. It appends to the vector behind the
// context pointer, so the result is right however many pieces arrive.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

Bytes Png(int width, int height, const Bytes& rgba) {
    Bytes out;
    // The last argument is the row stride in bytes: four channels per pixel and no padding.
    stbi_write_png_to_func(AppendBytes, &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

class TextureTest : public EngineTest {};

TEST_F(TextureTest, RawBytesRunTopToBottomWhilePixelsCountFromTheBottom) {
    auto texture = Texture2D::FromPixels(2, 2, kFourColours);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->pixels(), kFourColours);
    // The first raw pixel belongs to the top row, which is y = 1 in a picture two rows high.
    EXPECT_EQ(texture->GetPixel(0, 1), Color(1, 0, 0, 1));
    EXPECT_EQ(texture->GetPixel(1, 1), Color(0, 1, 0, 1));
    EXPECT_EQ(texture->GetPixel(0, 0), Color(0, 0, 1, 1));
    EXPECT_EQ(texture->ReadPixel(0, 1), Color(1, 0, 0, 1));
    EXPECT_NEAR(texture->GetPixel(1, 0).a, 128.0f / 255.0f, 1e-6f);
    // Each coordinate is clamped separately: -5 becomes 0 and 9 becomes 1.
    EXPECT_EQ(texture->GetPixel(-5, 9), texture->GetPixel(0, 1)) << "reads outside clamp to the edge";
}

TEST_F(TextureTest, RawBytesThatDoNotMakeThePictureAreRefused) {
    struct Case {
        int width, height;
        std::size_t bytes;
    };
    // The first two are one byte short and one byte over. The others have byte counts that agree
    // with their sides, even -2 x -2 with 16 bytes, so only a check of the sides themselves can
    // refuse them.
    for (const Case& c : {Case{2, 2, 15}, Case{2, 2, 17}, Case{0, 4, 0}, Case{-2, -2, 16}, Case{9000, 1, 36000}}) {
        Debug::ClearCapture();
        EXPECT_FALSE(Texture2D::FromPixels(c.width, c.height, Bytes(c.bytes, 7))) << c.width << "x" << c.height;
        EXPECT_TRUE(Logged("RGBA picture"));
    }
    // A constructor cannot return null, so an oversized texture comes out empty with width 0 and
    // logs the reason.
    Texture2D huge(Texture2D::kMaxSide + 1, 2);
    EXPECT_EQ(huge.width(), 0);
    EXPECT_TRUE(huge.pixels().empty());
    EXPECT_TRUE(Logged("beyond the size limit"));
}

// A device keeps its copy of a picture under the picture's version: every change of what the
// device samples moves the version on, edits that have not reached the device and reads do not,
// and no two textures ever share a version.
TEST_F(TextureTest, EveryChangeOfTheDevicesPixelsMovesTheVersionOn) {
    auto picture = std::make_shared<Texture2D>(2, 2);
    auto target = std::make_shared<RenderTexture>(2, 2);
    struct Case {
        const char* change;
        std::shared_ptr<Texture> texture;
        std::function<void()> run;
        bool moves;
    };
    const std::vector<std::uint8_t> white(16, 255);
    // The order matters, as the cases share two textures and each starts from the state the
    // previous one left: the edit comes before its Apply, and the target is created before it is
    // filled and released last.
    const Case cases[] = {
        {"an edit before Apply", picture, [&] { picture->SetPixel(0, 0, Color(1, 1, 1, 1)); }, false},
        {"Apply", picture, [&] { picture->Apply(); }, true},
        {"a read", picture, [&] { (void)picture->ReadPixel(0, 0); }, false},
        {"Create", target, [&] { target->Create(); }, true},
        {"Fill", target, [&] { target->Fill(Color(0, 0, 0, 1)); }, true},
        {"Store", target, [&] { target->Store(white); }, true},
        {"a blit into it", target, [&] { Graphics::Blit(picture, target); }, true},
        {"Release", target, [&] { target->Release(); }, true},
    };
    for (const Case& c : cases) {
        // Taken right before each change, so a case is judged by its own step and not by earlier
        // ones.
        const std::uint64_t before = c.texture->version();
        c.run();
        EXPECT_EQ(c.texture->version() != before, c.moves) << c.change;
    }
    // Same size and same contents, yet the versions must differ, or a device could take one
    // texture's copy for the other's.
    EXPECT_NE(Texture2D(2, 2).version(), Texture2D(2, 2).version());
}

TEST_F(TextureTest, EditsReachTheDeviceOnlyOnApply) {
    Texture2D texture(3, 2);
    texture.SetPixel(2, 1, Color(1, 1, 1, 1));
    // Column 3 is outside a width of 3, and the write is dropped. Had it been clamped like a read,
    // the white pixel at (2, 1) would now be red.
    texture.SetPixel(3, 1, Color(1, 0, 0, 1));
    EXPECT_EQ(texture.GetPixel(2, 1), Color(1, 1, 1, 1));
    EXPECT_EQ(texture.ReadPixel(2, 1), Color(0, 0, 0, 0));
    texture.Apply();
    EXPECT_EQ(texture.ReadPixel(2, 1), Color(1, 1, 1, 1));
    // Two pixels of four bytes come before it in the top row, hence index 8.
    EXPECT_EQ(texture.pixels()[8], 255) << "(2, 1) is the top row's third pixel";
}

TEST_F(TextureTest, SetPixelsTakesRowsFromTheBottomAndRefusesAWrongCount) {
    Texture2D texture(2, 2);
    const std::vector<Color> colors = {Color(0, 0, 1, 1), Color(1, 1, 1, 1), Color(1, 0, 0, 1), Color(0, 1, 0, 1)};
    texture.SetPixels(colors);
    EXPECT_EQ(texture.GetPixel(0, 0), Color(0, 0, 1, 1));
    EXPECT_EQ(texture.GetPixel(1, 1), Color(0, 1, 0, 1));
    EXPECT_EQ(texture.GetPixels(), colors);

    // One colour too few: the whole call is refused, and no partial rows are written.
    texture.SetPixels(std::vector<Color>(3, Color(1, 1, 1, 1)));
    EXPECT_TRUE(Logged("SetPixels was given 3 colours"));
    EXPECT_EQ(texture.GetPixels(), colors);
}

TEST_F(TextureTest, APngDecodesWithItsTopRowFirst) {
    auto texture = Texture2D::FromPng(Png(2, 2, kFourColours), "four.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->pixels(), kFourColours);
    EXPECT_EQ(texture->GetPixel(0, 1), Color(1, 0, 0, 1));
}

TEST_F(TextureTest, BrokenOrOversizedPngsAreRefusedWithAnError) {
    Bytes truncated = Png(2, 2, kFourColours);
    // Half of a valid file: the signature is intact, so the failure comes later, while decoding.
    truncated.resize(truncated.size() / 2);
    Bytes huge = Png(2, 2, kFourColours);
    // The signature takes 8 bytes and the chunk's length and type another 8, so the width starts
    // at byte 16, highest byte first: 0x4000 is 16384.
    huge[16] = 0x00, huge[17] = 0x00, huge[18] = 0x40, huge[19] = 0x00;  // IHDR width 16384
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}}, {"not a picture", Bytes(64, 'x')}, {"truncated", truncated}, {"too wide", huge}};
    for (const auto& [what, file] : cases) {
        Debug::ClearCapture();
        EXPECT_FALSE(Texture2D::FromPng(file, what)) << what;
        // The name passed in must appear in the message, so a log reader can tell which picture
        // failed.
        EXPECT_TRUE(Logged(what)) << what;
    }
}

TEST_F(TextureTest, TexturesLoadAsAssetsFromTheTexturesFolder) {
    const std::string root = TempDir("assets");
    const Bytes png = Png(2, 2, kFourColours);
    // Building the string from iterators keeps the zero bytes of the PNG; a plain character
    // pointer would stop at the first one.
    WriteFile(root + "/Textures/Four.png", std::string(png.begin(), png.end()));
    WriteFile(root + "/Textures/Broken.png", "not a picture");
    // A valid picture one level above the textures folder. Decoding it would succeed, so the later
    // refusal must come from the path.
    WriteFile(root + "/Secret.png", std::string(png.begin(), png.end()));
    BootWith(root);

    auto four = Assets::Load<Texture2D>("Four");
    ASSERT_TRUE(four);
    EXPECT_EQ(four->name, "Four");
    EXPECT_EQ(four->pixels(), kFourColours);
    // Both requests return the same object, so an edit made through one is seen through the other.
    EXPECT_EQ(Assets::Load<Texture>("Four"), four) << "one picture whichever type asks";
    EXPECT_EQ(Assets::Load<Texture2D>("Missing"), nullptr);
    EXPECT_THROW(Assets::Load<Texture2D>("Broken"), AssetError);
    // Names that climb out of the folder or start at the root throw; they are not treated as
    // missing, which would give null.
    EXPECT_THROW(Assets::Load<Texture2D>("../Secret"), AssetError);
    EXPECT_THROW(Assets::Load<Texture2D>("/etc/passwd"), AssetError);
}

}  // namespace
}  // namespace engine::testing
