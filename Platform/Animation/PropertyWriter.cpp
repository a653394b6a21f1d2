/*
 * Hands each value to the CurveTarget stored under the binding's key, made on first use, so
 * repeated writes reuse what it found.
 */
#include "Animation/PropertyWriter.h"

namespace engine {

void PropertyWriter::Write(Transform& root, const CurveBinding& binding, CurveValueKind kind, const Vector3& value) {
    auto it = targets_.find(binding.key);
    if (it == targets_.end()) it = targets_.emplace(binding.key, CurveTarget()).first;
    it->second.Write(root, binding, kind, value, owner_);
}

}  // namespace engine
