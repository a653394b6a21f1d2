#pragma once

#include "Core/Asset.h"
#include "Core/Json.h"

namespace engine {

// The effect settings a render volume applies: effects by name, each with its parameters.
// Loads as an asset from Assets/Volumes/<name>.json:
// {"effects": {"Bloom": {"intensity": 2.0}, "Vignette": {"intensity": 0.4, "color": [0, 0, 0, 1]}}}.
// Parameters are numbers, booleans or arrays of numbers.
class VolumeProfile : public Asset {
public:
    // An object of effect objects.
    const Json& effects() const { return effects_; }
    bool Has(const std::string& effect) const { return effects_.contains(effect); }

    // Throws AssetError naming `file` when the document does not have the shape above.
    static std::shared_ptr<VolumeProfile> FromJson(const Json& document, const std::string& file);

private:
    Json effects_ = Json::object();
};

}  // namespace engine
