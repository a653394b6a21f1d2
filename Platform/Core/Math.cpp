#include "Core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    // glm's rotation of the same numbers already turns +z towards +x about +y, as the
    // left-handed convention wants.
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

// A turn of zero about an axis is the identity, and the identity times q is q to the bit: only the
// turned axes are computed. The axes are unit already.
Quaternion Euler(const Vector3& degrees) {
    Quaternion q(1.0f, 0.0f, 0.0f, 0.0f);
    if (degrees.y != 0.0f) q = glm::angleAxis(glm::radians(degrees.y), Up);
    if (degrees.x != 0.0f) q = q * glm::angleAxis(glm::radians(degrees.x), Right);
    if (degrees.z != 0.0f) q = q * glm::angleAxis(glm::radians(degrees.z), Forward);
    return q;
}

static float Normalise360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

Vector3 EulerAngles(const Quaternion& q) {
    const glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz; column-major: m[col][row].
    const float sinX = -m[2][1];
    const float x = std::asin(std::clamp(sinX, -1.0f, 1.0f));
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Normalise360(glm::degrees(x)), Normalise360(glm::degrees(y)), Normalise360(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    if (glm::length(forward) < 1e-6f) return Quaternion(1, 0, 0, 0);
    const Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(0, 0, -1), f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

float Clamp(float value, float min, float max) { return std::clamp(value, min, max); }
float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float DeltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

}  // namespace engine::math
