#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Core/Math.h"

namespace engine {

class Material;
class RenderTexture;
class Texture;

// A program the device runs over every destination pixel of a full-screen draw. The headless
// device runs CPU shaders, found by name in a registry that shaders join from static initialisers.
// A shader declares its properties with their defaults; a material stores values for them.
class Shader {
public:
    virtual ~Shader() = default;
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& name() const { return name_; }

    // Null when no shader has that name.
    static std::shared_ptr<const Shader> Find(std::string_view name);
    static bool Register(std::shared_ptr<const Shader> shader);

    // The same number for the same name for as long as the program runs (across boots too), so
    // identifiers kept in statics stay valid.
    static int PropertyToID(std::string_view name);

    bool HasFloat(int id) const { return floats_.contains(id); }
    bool HasVector(int id) const { return vectors_.contains(id); }
    // The declared default; 0 for a property the shader does not declare.
    float DefaultFloat(int id) const;
    Vector4 DefaultVector(int id) const;

    // Draws `source` over the whole of `destination` (created already) with the material's values.
    virtual void Draw(const Texture& source, RenderTexture& destination, const Material& material) const = 0;

protected:
    explicit Shader(std::string name) : name_(std::move(name)) {}
    void DeclareFloat(std::string_view property, float value) { floats_[PropertyToID(property)] = value; }
    void DeclareVector(std::string_view property, const Vector4& value) { vectors_[PropertyToID(property)] = value; }

private:
    std::string name_;
    std::unordered_map<int, float> floats_;
    std::unordered_map<int, Vector4> vectors_;
};

}  // namespace engine
