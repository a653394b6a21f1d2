/*
 * Gives glm's types engine names and declares the rotation and scalar helpers that work on them.
 * Color and Vector4 are the same type, so overloads cannot tell them apart.
 */
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Color = glm::vec4;
using Matrix4 = glm::mat4;

// Left-handed, y up, z forward; Euler angles in degrees, applied z, then x, then y.
namespace math {

inline constexpr Vector3 Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Up{0.0f, 1.0f, 0.0f};

Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
// Each angle is wrapped to start from 0, so -90 comes back as 270.
Vector3 EulerAngles(const Quaternion& rotation);
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up);
Quaternion AngleAxis(float degrees, const Vector3& axis);
float Clamp(float value, float min, float max);
float Clamp01(float value);
float Lerp(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
// Signed shortest turn: from 350 to 10 is 20, not -340.
float DeltaAngle(float current, float target);

}  // namespace math
}  // namespace engine
