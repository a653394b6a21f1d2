#include "Animation/AnimatorPose.h"

namespace engine {

void AnimatorPose::Set(const PropertyCurve& curve, const Vector3& value) {
    for (Entry& e : entries_) {
        if (e.curve->binding.key == curve.binding.key) {
            e = {&curve, value};
            return;
        }
    }
    entries_.push_back({&curve, value});
}

}  // namespace engine
