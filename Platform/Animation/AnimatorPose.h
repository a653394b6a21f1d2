#pragma once

#include <vector>

#include "Animation/PropertyCurve.h"

namespace engine {

// The values that one evaluation writes, one per binding: a later layer replaces what an
// earlier one set.
class AnimatorPose {
public:
    struct Entry {
        const PropertyCurve* curve;
        Vector3 value;
    };

    void Set(const PropertyCurve& curve, const Vector3& value);
    void Clear() { entries_.clear(); }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace engine
