/*
 * Holds a render texture's pixels in memory, loads its settings from JSON and remembers which
 * texture is the active target. The constructor and the loader only set sizes and modes; the
 * pixels come with the first Create, which Fill, Store and SetActive call themselves. Each change
 * of the pixels ends in Touch. The loader is registered before main by a static initialiser.
 */
#include "Rendering/RenderTexture.h"

#include <algorithm>

#include "Core/Asset.h"
#include "Core/Log.h"
#include "Core/SerializeContext.h"
#include "Core/Statics.h"
#include "Rendering/AssetFile.h"

namespace engine {
namespace {

// Weak, so being the active target does not keep a texture alive: once its last owner lets go,
// active() gives null, which stands for the screen.
std::weak_ptr<RenderTexture>& Active() {
    static std::weak_ptr<RenderTexture> active;
    return active;
}

ENGINE_STATIC_RESET([] { Active().reset(); });

// Matches names exactly, case included; a value that is no string at all ends in the same error as
// an unknown name.
template <class E>
E EnumNamed(const Json& value, std::initializer_list<std::pair<const char*, E>> names, const std::string& what) {
    if (value.is_string()) {
        for (const auto& [name, e] : names)
            if (value.get<std::string>() == name) return e;
    }
    throw AssetError(what + ": unknown value " + value.dump());
}

// A number written with a fraction is refused even when it is whole: 540 passes, 540.0 throws.
int WholeNumber(const Json& value, const std::string& what) {
    if (!value.is_number_integer()) throw AssetError(what + ": expected a whole number");
    return value.get<int>();
}

std::shared_ptr<RenderTexture> LoadRenderTextureAsset(const std::string& name) {
    const auto path = Assets::PathFor("RenderTextures", name, ".json");
    if (!path) throw AssetError("render texture \"" + name + "\": not a valid asset name");
    Json document;
    if (!AssetFile::ReadJson(*path, document)) return nullptr;
    // Checked before the lookups below, since operator[] on a missing key would insert a null and
    // the error would then complain about its type.
    if (!document.contains("width") || !document.contains("height"))
        throw AssetError(*path + R"(: a render texture needs "width" and "height")");
    const int width = WholeNumber(document["width"], *path + ": width");
    const int height = WholeNumber(document["height"], *path + ": height");
    // The constructor does not report a bad size and Create only logs one, so the file's mistake
    // has to be caught here to name its path.
    if (width <= 0 || height <= 0 || width > RenderTexture::kMaxSide || height > RenderTexture::kMaxSide)
        throw AssetError(*path + ": size out of range");
    auto texture = std::make_shared<RenderTexture>(width, height);
    for (auto it = document.begin(); it != document.end(); ++it) {
        const std::string& key = it.key();
        const std::string what = *path + ": " + key;
        // Already read above; without this skip they would end in the unknown key error.
        if (key == "width" || key == "height") continue;
        if (key == "depth") {
            texture->depth = WholeNumber(it.value(), what);
        } else if (key == "filterMode") {
            texture->filterMode = EnumNamed<FilterMode>(it.value(),
                                                        {{"Point", FilterMode::Point},
                                                         {"Bilinear", FilterMode::Bilinear},
                                                         {"Trilinear", FilterMode::Trilinear}},
                                                        what);
        } else if (key == "wrapMode") {
            texture->wrapMode = EnumNamed<TextureWrapMode>(
                it.value(), {{"Repeat", TextureWrapMode::Repeat}, {"Clamp", TextureWrapMode::Clamp}}, what);
        } else {
            // A misspelt key, such as "filtermode", fails the load instead of leaving the default
            // in place unnoticed.
            throw AssetError(*path + ": unknown key \"" + key + "\"");
        }
    }
    return texture;
}

const bool registered = [] {
    Assets::RegisterLoader<RenderTexture>(LoadRenderTextureAsset);
    return true;
}();

}  // namespace

// A negative side becomes 0, which Create later refuses; nothing is allocated yet.
RenderTexture::RenderTexture(int width, int height, int depthBits) : depth(depthBits) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
}

bool RenderTexture::Create() {
    // A second call keeps the picture; only Release followed by Create gives a blank one.
    if (created_) return true;
    if (width_ <= 0 || height_ <= 0 || width_ > kMaxSide || height_ > kMaxSide) {
        Debug::LogError("RenderTexture \"" + name + "\": cannot create a texture of " + std::to_string(width_) + " x " +
                        std::to_string(height_));
        return false;
    }
    pixels_.assign(byteCount(), 0);
    Touch();
    created_ = true;
    return true;
}

void RenderTexture::Release() {
    // clear() alone would keep the capacity, so the memory is asked back separately. The size
    // stays, and Create can allocate again.
    pixels_.clear();
    pixels_.shrink_to_fit();
    Touch();
    created_ = false;
}

void RenderTexture::Fill(const Color& color) {
    if (!Create()) return;
    const std::uint8_t rgba[kChannels] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (std::size_t at = 0; at < pixels_.size(); at += kChannels) std::copy(rgba, rgba + kChannels, &pixels_[at]);
    Touch();
}

void RenderTexture::Store(std::span<const std::uint8_t> rgba) {
    // Has to come before the size check: until the texture is created pixels_ is empty and no
    // picture would match. A refused picture thus still leaves the texture created.
    if (!Create()) return;
    if (rgba.size() != pixels_.size()) {
        Debug::LogError("RenderTexture \"" + name + "\": a picture of " + std::to_string(rgba.size()) +
                        " bytes does not fit " + std::to_string(pixels_.size()));
        return;
    }
    std::copy(rgba.begin(), rgba.end(), pixels_.begin());
    Touch();
}

std::shared_ptr<RenderTexture> RenderTexture::active() { return Active().lock(); }

void RenderTexture::SetActive(const std::shared_ptr<RenderTexture>& texture) {
    if (texture) texture->Create();
    Active() = texture;
}

}  // namespace engine
