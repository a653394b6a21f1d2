#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>

#include "Core/Asset.h"
#include "Core/Math.h"
#include "Rendering/Shader.h"

namespace engine {

// A shader and values for its properties. A property with no value set reads as the shader's
// default. Loads as an asset from Assets/Materials/<name>.json:
// {"shader": "Hidden/GaussianBlur", "floats": {"_BlurSize": 1.5}, "vectors": {"_Direction": [1, 0, 0, 0]}}.
class Material : public Asset {
public:
    explicit Material(std::shared_ptr<const Shader> shader);

    const std::shared_ptr<const Shader>& shader() const { return shader_; }

    void SetFloat(int id, float value) { floats_[id] = value; }
    void SetFloat(std::string_view property, float value) { SetFloat(Shader::PropertyToID(property), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view property) const { return GetFloat(Shader::PropertyToID(property)); }

    void SetVector(int id, const Vector4& value) { vectors_[id] = value; }
    void SetVector(std::string_view property, const Vector4& value) {
        SetVector(Shader::PropertyToID(property), value);
    }
    Vector4 GetVector(int id) const;
    Vector4 GetVector(std::string_view property) const { return GetVector(Shader::PropertyToID(property)); }

private:
    std::shared_ptr<const Shader> shader_;
    std::unordered_map<int, float> floats_;
    std::unordered_map<int, Vector4> vectors_;
};

}  // namespace engine
