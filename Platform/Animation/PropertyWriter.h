#pragma once

#include <map>
#include <string>

#include "Animation/CurveTarget.h"

namespace engine {

// Writes animated values below one root, keeping what each binding found.
class PropertyWriter {
public:
    explicit PropertyWriter(std::string owner) : owner_(std::move(owner)) {}

    void Write(Transform& root, const CurveBinding& binding, CurveValueKind kind, const Vector3& value);

private:
    std::string owner_;
    std::map<std::string, CurveTarget, std::less<>> targets_;
};

}  // namespace engine
