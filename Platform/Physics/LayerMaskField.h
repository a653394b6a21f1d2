#pragma once

#include <cstdint>
#include <string>

#include "Core/FieldTraits.h"
#include "Core/LayerMask.h"

namespace engine {

// A layer mask in scene data: the mask's bits as a whole number, or a list of layer names
// (["Default", "Ground"]).
template <>
struct FieldTraits<LayerMask> {
    static void Read(const Json& j, LayerMask& v, LoadContext& c) {
        if (j.is_number_integer()) {
            const int64_t bits = j.get<int64_t>();
            if (bits < INT32_MIN || bits > int64_t(UINT32_MAX)) c.Fail("layer mask out of range");
            v.value = uint32_t(bits);
            return;
        }
        if (!j.is_array()) c.Fail("expected a layer mask: a whole number or a list of layer names");
        uint32_t bits = 0;
        for (const Json& name : j) {
            if (!name.is_string()) c.Fail("expected a layer name");
            const int layer = LayerMask::NameToLayer(name.get<std::string>());
            if (layer < 0) c.Fail("unknown layer \"" + name.get<std::string>() + "\"");
            bits |= 1u << layer;
        }
        v.value = bits;
    }
    static Json Write(const LayerMask& v, SaveContext&) { return v.value; }
};

}  // namespace engine
