/*
 * Decodes the downloaded body into a picture, keeping the body when decoding fails.
 */
#include "Net/HttpImageRequest.h"

#include <cstdint>
#include <span>

namespace engine {

bool HttpImageRequest::Process(std::string& error) {
    const std::string& file = text();
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
    auto decoded = DecodedImage::Decode(bytes, error);
    if (!decoded) return false;
    image_ = std::move(*decoded);
    // Comes after decoding because `bytes` points into the body.
    ReleaseBody();
    return true;
}

}  // namespace engine
