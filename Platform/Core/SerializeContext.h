#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Core/Json.h"

namespace engine {

class Object;
class GameObject;
class TypeDescription;
class FieldScope;

// A refusal of a scene file, template or asset, with the place it was found.
class AssetError : public std::runtime_error {
public:
    explicit AssetError(const std::string& what) : std::runtime_error(what) {}
};

// One part of the name of the field being read: a field ("lines"), a member of a record
// (".text") or an element of a list ("[3]"). A name is a view of the document being read.
struct FieldPart {
    enum class Kind { Name, Member, Element };
    Kind kind = Kind::Name;
    std::string_view name;
    size_t index = 0;

    void AppendTo(std::string& out) const;
};

// Joins parts as messages name a field: "lines[0].text".
std::string JoinFieldParts(const std::vector<FieldPart>& parts);

// What reading a field may ask of the file being loaded. The names of the fields being read are
// kept as views and turned into text only when a read fails.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Throws AssetError naming the file, the object path and the field being read.
    [[noreturn]] virtual void Fail(const std::string& problem) = 0;
    // Runs once every object of the file exists, to resolve references by path.
    virtual void AddFixup(std::function<void()> fixup) = 0;
    // The object at a path from the file's root, or nullptr.
    virtual GameObject* FindByPath(const std::string& path) = 0;

    // The parts of the field being read, outermost first.
    std::vector<FieldPart> FieldParts() const;
    std::string FieldPath() const { return JoinFieldParts(FieldParts()); }

private:
    friend class FieldScope;
    const FieldScope* innermost_ = nullptr;
};

// Names a nested part of a field (an element, a member) in messages while it is being read.
class FieldScope {
public:
    FieldScope(LoadContext& context, std::string_view name, FieldPart::Kind kind = FieldPart::Kind::Name)
        : context_(context), previous_(context.innermost_), part_{kind, name, 0} {
        context_.innermost_ = this;
    }
    FieldScope(LoadContext& context, size_t index)
        : context_(context), previous_(context.innermost_), part_{FieldPart::Kind::Element, {}, index} {
        context_.innermost_ = this;
    }
    // The scope keeps a view of its name: a temporary text would be gone before a failure names it.
    template <class S>
    requires std::is_same_v<S, std::string> FieldScope(LoadContext&, S&&, FieldPart::Kind = FieldPart::Kind::Name)
    = delete;
    ~FieldScope() { context_.innermost_ = previous_; }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

private:
    friend class LoadContext;
    LoadContext& context_;
    const FieldScope* previous_;
    FieldPart part_;
};

// The part an element of a list adds to a field's name: "[3]". Appended piece by piece: GCC 12
// takes `"[" + std::to_string(i)` in an optimised build for an overlapping copy and warns.
inline std::string ElementField(size_t index) {
    std::string part(1, '[');
    part += std::to_string(index);
    part += ']';
    return part;
}

inline void FieldPart::AppendTo(std::string& out) const {
    switch (kind) {
        case Kind::Name:
            out += name;
            return;
        case Kind::Member:
            out += '.';
            out += name;
            return;
        case Kind::Element:
            out += ElementField(index);
            return;
    }
}

inline std::vector<FieldPart> LoadContext::FieldParts() const {
    size_t count = 0;
    for (const FieldScope* s = innermost_; s; s = s->previous_) ++count;
    std::vector<FieldPart> parts(count);
    for (const FieldScope* s = innermost_; s; s = s->previous_) parts[--count] = s->part_;
    return parts;
}

// A part that begins with "[" or "." follows the one before it without a separator.
inline std::string JoinFieldParts(const std::vector<FieldPart>& parts) {
    std::string out;
    for (const FieldPart& p : parts) {
        std::string text;
        p.AppendTo(text);
        if (!out.empty() && text[0] != '[' && text[0] != '.') out += '.';
        out += text;
    }
    return out;
}

// What writing a field may ask of the file being written.
class SaveContext {
public:
    virtual ~SaveContext() = default;
    // The path of an object from the file's root; empty when it lies outside the file.
    virtual std::string PathOf(const GameObject& object) = 0;
};

}  // namespace engine
