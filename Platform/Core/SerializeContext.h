#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "Core/Json.h"

namespace engine {

class Object;
class GameObject;
class TypeDescription;

// A refusal of a scene file, template or asset, with the place it was found.
class AssetError : public std::runtime_error {
public:
    explicit AssetError(const std::string& what) : std::runtime_error(what) {}
};

// What reading a field may ask of the file being loaded.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Throws AssetError naming the file, the object path and the field being read.
    [[noreturn]] virtual void Fail(const std::string& problem) = 0;
    // Runs once every object of the file exists, to resolve references by path.
    virtual void AddFixup(std::function<void()> fixup) = 0;
    // The object at a path from the file's root, or nullptr.
    virtual GameObject* FindByPath(const std::string& path) = 0;
    // Nested parts of a field (an element, a member) named in messages.
    virtual void PushField(const std::string& part) = 0;
    virtual void PopField() = 0;
};

class FieldScope {
public:
    FieldScope(LoadContext& context, const std::string& part) : context_(context) { context_.PushField(part); }
    ~FieldScope() { context_.PopField(); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

private:
    LoadContext& context_;
};

// The part an element of a list adds to a field's name: "[3]". Appended piece by piece: GCC 12
// takes `"[" + std::to_string(i)` in an optimised build for an overlapping copy and warns.
inline std::string ElementField(size_t index) {
    std::string part(1, '[');
    part += std::to_string(index);
    part += ']';
    return part;
}

// What writing a field may ask of the file being written.
class SaveContext {
public:
    virtual ~SaveContext() = default;
    // The path of an object from the file's root; empty when it lies outside the file.
    virtual std::string PathOf(const GameObject& object) = 0;
};

}  // namespace engine
