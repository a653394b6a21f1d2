#pragma once

#include <cstdint>
#include <vector>

#include "Animation/PropertyCurve.h"

namespace engine {

// The values that one evaluation writes, one per binding slot (the playback gives every distinct
// binding of its controller a slot): a later layer replaces what an earlier one set, and the
// values are written in the order their slots were first set.
class AnimatorPose {
public:
    struct Entry {
        const PropertyCurve* curve = nullptr;
        Vector3 value{0.0f};
        uint32_t evaluation = 0;
        uint32_t layer = 0;
        // Set by the current state of the layer that set it last, not by the state it fades to.
        bool fromCurrent = false;
        bool blended = false;
    };

    explicit AnimatorPose(size_t slots = 0) : entries_(slots) {}

    // Forgets every value for a new evaluation.
    void Begin();
    // The values set from here on belong to the next layer.
    void BeginLayer() { ++layer_; }
    void Set(int slot, const PropertyCurve& curve, const Vector3& value, bool fromCurrent = true);
    // The entry of `slot` when the current layer's current state set it, else null.
    Entry* SetByCurrentState(int slot);

    const std::vector<int>& order() const { return order_; }
    const Entry& at(int slot) const { return entries_[size_t(slot)]; }

private:
    std::vector<Entry> entries_;
    std::vector<int> order_;
    uint32_t evaluation_ = 0;
    uint32_t layer_ = 0;
};

}  // namespace engine
