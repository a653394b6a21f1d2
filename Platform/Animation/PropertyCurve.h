#pragma once

#include <vector>

#include "Animation/CurveBinding.h"
#include "Core/Math.h"

namespace engine {

class AssetReader;

enum class CurveValueKind { Bool, Float, Vector3 };

// Keyframes over seconds: linear between keys for numbers and vectors, a step at each key for
// bools; before the first key and after the last the curve holds the nearest key. Floats and
// bools live in the x component.
class PropertyCurve {
public:
    struct Key {
        double time = 0.0;
        Vector3 value{0.0f};
    };

    CurveBinding binding;
    CurveValueKind kind = CurveValueKind::Float;
    std::vector<Key> keys;

    Vector3 Evaluate(double time) const;
    // From `a` towards `b` by `weight` in 0..1: bools switch at the half, rotations turn the
    // short way.
    Vector3 Blend(const Vector3& a, const Vector3& b, float weight) const;

    // {"path": "Child", "property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [0, 2, 0]]]}
    // or {"component": "CanvasGroup", "property": "alpha", "keys": [[0, 0], [0.5, 1]]}; the
    // curve's path is read below `basePath`.
    static PropertyCurve Read(const AssetReader& reader, const std::string& basePath = "");
};

}  // namespace engine
