/*
 * Answers overlap, penetration and ray questions by choosing a routine from the kinds of the
 * shapes. A capsule is treated as a core segment with a radius, so its contact tests come down to
 * the closest points between that segment and another segment or a box. Tests against a box first
 * move the segment or ray into the box's own frame, where the box is axis-aligned, and turn
 * directions and points back to world space at the end. Nothing is kept between calls, so they can
 * come in any order.
 */
#include "Physics/ShapeQuery.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Mostly compared with squared lengths, where it stands for a length of about 1e-6.
constexpr float kTiny = 1e-12f;

Vector3 ClampToBox(const Vector3& p, const Vector3& extents) { return glm::clamp(p, -extents, extents); }

// A point inside the box is its own clamp, so its distance is exactly zero.
float DistanceSquaredToBox(const Vector3& p, const Vector3& extents) {
    const Vector3 d = p - ClampToBox(p, extents);
    return glm::dot(d, d);
}

// On [t0, t1] the clamp of p + t d to the box keeps one pattern (below, inside or above each
// slab), so the squared distance is one quadratic whose minimum is found directly.
float MinimumOnInterval(const Vector3& p, const Vector3& d, const Vector3& e, float t0, float t1) {
    // The midpoint can speak for the whole interval because no face crossing lies strictly inside
    // it.
    const Vector3 mid = p + d * ((t0 + t1) * 0.5f);
    float a = 0.0f;
    float b = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float offset = 0.0f;
        if (mid[i] < -e[i]) {
            // Outside a face, the gap on this axis is offset + t d[i]; its square adds d[i]² to
            // the quadratic's a and 2 d[i] offset to its b.
            offset = p[i] + e[i];
        } else if (mid[i] > e[i]) {
            offset = p[i] - e[i];
        } else {
            // Between the two faces this axis adds no distance.
            continue;
        }
        a += d[i] * d[i];
        b += 2.0f * d[i] * offset;
    }
    // Without a quadratic term the distance does not change along the interval, so its start is as
    // good as any point.
    if (a <= kTiny) return t0;
    // The vertex, held to the interval. With p = (-3, 2, 0), d = (4, 0, 0), extents of 1 and the
    // interval [0, 0.5], a is 16 and b is -16, so t is 0.5, where x reaches the face at -1.
    return std::clamp(-b / (2.0f * a), t0, t1);
}

}  // namespace

Vector3 ShapeQuery::ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& point) {
    const Vector3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // The ends coincide, so there is no direction to project on and a division by the squared
    // length must be avoided.
    if (length2 <= kTiny) return a;
    return a + ab * std::clamp(glm::dot(point - a, ab) / length2, 0.0f, 1.0f);
}

ShapeQuery::SegmentBox ShapeQuery::ClosestSegmentBox(const Vector3& p, const Vector3& d, const Vector3& extents) {
    // Room for the two ends of the segment and at most six crossings, two per axis.
    std::array<float, 8> breaks{0.0f, 1.0f};
    size_t count = 2;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to these two faces does not cross them, and the division below would
        // fail.
        if (std::abs(d[i]) <= kTiny) continue;
        for (float side : {-extents[i], extents[i]}) {
            const float t = (side - p[i]) / d[i];
            if (t > 0.0f && t < 1.0f) breaks[count++] = t;
        }
    }
    // An insertion sort over the filled entries, at most eight; neighbouring breaks must be in
    // order to form the intervals below.
    for (size_t i = 1; i < count; ++i) {
        for (size_t j = i; j > 0 && breaks[j - 1] > breaks[j]; --j) std::swap(breaks[j - 1], breaks[j]);
    }
    SegmentBox best;
    best.distanceSquared = INFINITY;
    for (size_t k = 0; k + 1 < count; ++k) {
        const Vector3 q = p + d * MinimumOnInterval(p, d, extents, breaks[k], breaks[k + 1]);
        const float distance2 = DistanceSquaredToBox(q, extents);
        // On a tie the point nearer the segment's start is kept.
        if (distance2 >= best.distanceSquared) continue;
        best = {q, ClampToBox(q, extents), distance2};
    }
    return best;
}

// Finds s and t in [0, 1] for the closest points p1 + s d1 and p2 + t d2. The best s for the
// endless second line comes first, then the best t for that s; if t has to be clamped, s is worked
// out again for the clamped end.
void ShapeQuery::ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                                       Vector3& c1, Vector3& c2) {
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kTiny && e <= kTiny) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a <= kTiny) {
        // The first segment is a point, so this is a plain projection onto the second.
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denominator = a * e - b * b;
            // The denominator vanishes for parallel segments, where many pairs are equally close;
            // s starts at 0 and the steps below still correct it if t falls outside its range.
            s = denominator > kTiny ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // From (0, 0, 0)-(4, 0, 0) to (1, 1, 0)-(1, 3, 0), s is 0.25 and t is -0.5. Clamping t
            // to 0 and solving again gives s = 4 / 16 = 0.25, so the points are (1, 0, 0) and (1,
            // 1, 0).
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// Shapes that just touch count as overlapping here, unlike in Penetration. The mixed cases swap
// their arguments so that the capsule comes first.
bool ShapeQuery::Overlap(const WorldShape& first, const WorldShape& second) {
    using Kind = WorldShape::Kind;
    if (first.kind == Kind::Box && second.kind == Kind::Box) return BoxesOverlap(first, second);
    if (first.kind == Kind::Box) return CapsuleBoxOverlap(second, first);
    if (second.kind == Kind::Box) return CapsuleBoxOverlap(first, second);
    Vector3 c1;
    Vector3 c2;
    ClosestSegmentSegment(first.a, first.b, second.a, second.b, c1, c2);
    const float reach = first.radius + second.radius;
    return glm::dot(c1 - c2, c1 - c2) <= reach * reach;
}

bool ShapeQuery::CapsuleBoxOverlap(const WorldShape& capsule, const WorldShape& box) {
    const Vector3 p = box.ToLocal(capsule.a);
    const Vector3 d = box.DirectionToLocal(capsule.b - capsule.a);
    return ClosestSegmentBox(p, d, box.extents).distanceSquared <= capsule.radius * capsule.radius;
}

// Separating axes: the three face normals of each box and the nine cross products of their edges.
bool ShapeQuery::BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    // Two parallel edges have a cross product near zero, which leaves both sides of the edge test
    // near zero too. This padding keeps rounding from reporting a gap there, at the price of
    // leaning slightly towards overlap.
    constexpr float kParallel = 1e-6f;
    glm::mat3 r;
    glm::mat3 absR;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kParallel;
        }
    }
    // The offset between centres is expressed in the first box's axes, so t[i] is already its
    // projection on face normal i.
    const Vector3 t = a.DirectionToLocal(b.center - a.center);
    const Vector3& ea = a.extents;
    const Vector3& eb = b.extents;
    for (int i = 0; i < 3; ++i) {
        // Separated when the offset exceeds both half-widths on this axis. Two unrotated boxes
        // with extents of 1 and centres 2.5 apart along x fail at i = 0, as 2.5 is more than 1 + 1
        // plus the padding.
        if (std::abs(t[i]) > ea[i] + eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2]) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        // The same offset and the first box's extents, now projected on the second box's normal j.
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // The tested axis is perpendicular to axis i of the first box and axis j of the
            // second, so those two extents add nothing and the other two of each box make up its
            // half-width.
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

std::optional<ShapeQuery::Contact> ShapeQuery::Penetration(const WorldShape& capsule, const WorldShape& other) {
    if (other.kind == WorldShape::Kind::Box) return CapsuleBox(capsule, other);
    return CapsuleCapsule(capsule, other);
}

std::optional<ShapeQuery::Contact> ShapeQuery::CapsuleCapsule(const WorldShape& capsule, const WorldShape& other) {
    Vector3 onMover;
    Vector3 onOther;
    ClosestSegmentSegment(capsule.a, capsule.b, other.a, other.b, onMover, onOther);
    const float reach = capsule.radius + other.radius;
    const Vector3 apart = onMover - onOther;
    const float distance = glm::length(apart);
    if (distance >= reach) return std::nullopt;
    Contact contact;
    contact.depth = reach - distance;
    // When the core segments meet there is no direction between them; the contact then keeps its
    // default upward normal, with almost the full reach as depth.
    if (distance > 1e-6f) contact.normal = apart / distance;
    contact.surface = contact.normal;
    contact.point = onOther + contact.normal * other.radius;
    return contact;
}

std::optional<ShapeQuery::Contact> ShapeQuery::CapsuleBox(const WorldShape& capsule, const WorldShape& box) {
    const Vector3 p = box.ToLocal(capsule.a);
    const Vector3 d = box.DirectionToLocal(capsule.b - capsule.a);
    const SegmentBox closest = ClosestSegmentBox(p, d, box.extents);
    const float radius = capsule.radius;
    if (closest.distanceSquared >= radius * radius) return std::nullopt;
    // The core segment itself touches the box, so the closest points coincide and give no
    // direction; DeepInBox chooses a face instead.
    if (closest.distanceSquared <= 1e-12f) {
        Contact deep = DeepInBox(p, d, box.extents, radius);
        deep.normal = box.DirectionToWorld(deep.normal);
        deep.surface = deep.normal;
        deep.point = box.center + box.axes * closest.onBox;
        return deep;
    }
    const float distance = std::sqrt(closest.distanceSquared);
    Contact contact;
    contact.depth = radius - distance;
    contact.normal = box.DirectionToWorld((closest.onSegment - closest.onBox) / distance);
    // At an edge the push direction can be slanted although the face beside it is level, so the
    // surface is taken from a real face. SlideSolver compares it with its slope limit.
    contact.surface = UppermostFace(box, closest.onBox);
    contact.point = box.center + box.axes * closest.onBox;
    return contact;
}

Vector3 ShapeQuery::UppermostFace(const WorldShape& box, const Vector3& onBox) {
    Vector3 best(0.0f);
    best.y = -INFINITY;
    for (int i = 0; i < 3; ++i) {
        // A face qualifies when the point lies on it, within 1e-5. With extents of 1, the point
        // (1, 1, 0) is on the +x and +y faces, and for an upright box +y wins.
        if (std::abs(onBox[i]) < box.extents[i] - 1e-5f) continue;
        const Vector3 face = box.axes[i] * (onBox[i] > 0.0f ? 1.0f : -1.0f);
        if (face.y > best.y) best = face;
    }
    return best;
}

// The segment's core is inside the box: leave through the face that needs the least travel.
ShapeQuery::Contact ShapeQuery::DeepInBox(const Vector3& p, const Vector3& d, const Vector3& extents, float radius) {
    Contact best;
    best.depth = INFINITY;
    for (int i = 0; i < 3; ++i) {
        const float low = std::min(p[i], p[i] + d[i]);
        const float high = std::max(p[i], p[i] + d[i]);
        // The lowest point of the core must clear the far face by the radius: with an extent of 1,
        // a low end at 0.8 and a radius of 0.5, the travel is 0.7. Leaving the other way is
        // measured from the highest point.
        const float outward = extents[i] - low + radius;
        const float inward = high + extents[i] + radius;
        Vector3 axis(0.0f);
        axis[i] = 1.0f;
        if (outward < best.depth) best = {axis, outward};
        if (inward < best.depth) best = {-axis, inward};
    }
    return best;
}

std::optional<ShapeQuery::RayHit> ShapeQuery::Raycast(const Vector3& origin, const Vector3& direction,
                                                      float maxDistance, const WorldShape& shape) {
    auto hit =
        shape.kind == WorldShape::Kind::Box ? RayBox(origin, direction, shape) : RayCapsule(origin, direction, shape);
    // A hit exactly at maxDistance still counts.
    if (!hit || hit->distance > maxDistance) return std::nullopt;
    return hit;
}

std::optional<ShapeQuery::RayHit> ShapeQuery::RayBox(const Vector3& origin, const Vector3& direction,
                                                     const WorldShape& box) {
    const Vector3 o = box.ToLocal(origin);
    const Vector3 u = box.DirectionToLocal(direction);
    const Vector3& e = box.extents;
    // The ray is inside the box between the latest entry into a slab and the earliest exit from
    // one. From -3 heading along +x to an extent of 1, it enters at 2 and leaves at 4.
    float enter = -INFINITY;
    float leave = INFINITY;
    Vector3 normal(0.0f);
    for (int i = 0; i < 3; ++i) {
        if (std::abs(u[i]) <= kTiny) {
            // Running parallel to a slab from outside it, the ray cannot get in.
            if (o[i] < -e[i] || o[i] > e[i]) return std::nullopt;
            continue;
        }
        float t1 = (-e[i] - o[i]) / u[i];
        float t2 = (e[i] - o[i]) / u[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            normal = Vector3(0.0f);
            // The normal belongs to the slab entered last and points against the ray.
            normal[i] = u[i] > 0.0f ? -1.0f : 1.0f;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return std::nullopt;
    }
    // The entry lies behind the origin: the ray starts inside the box or has already passed it.
    if (enter < 0.0f) return std::nullopt;
    return RayHit{enter, box.DirectionToWorld(normal)};
}

// Relies on a unit direction, which makes the leading coefficient 1. From 5 units in front of the
// centre with a radius of 2, b is -5, c is 21 and h is 4, so the nearer root is 5 - 2 = 3.
std::optional<float> ShapeQuery::RaySphere(const Vector3& origin, const Vector3& direction, const Vector3& center,
                                           float radius) {
    const Vector3 oc = origin - center;
    const float b = glm::dot(oc, direction);
    const float c = glm::dot(oc, oc) - radius * radius;
    const float h = b * b - c;
    if (h < 0.0f) return std::nullopt;
    const float t = -b - std::sqrt(h);
    if (t < 0.0f) return std::nullopt;
    return t;
}

std::optional<ShapeQuery::RayHit> ShapeQuery::RayCapsule(const Vector3& origin, const Vector3& direction,
                                                         const WorldShape& capsule) {
    const Vector3& a = capsule.a;
    const Vector3& b = capsule.b;
    const float r = capsule.radius;
    // A start inside must be turned away first: from within the middle part, the ray could still
    // enter an end sphere and report a false hit.
    const Vector3 inside = origin - ClosestOnSegment(a, b, origin);
    if (glm::dot(inside, inside) < r * r) return std::nullopt;
    float best = INFINITY;
    for (const Vector3& end : {a, b}) {
        if (auto t = RaySphere(origin, direction, end, r)) best = std::min(best, *t);
    }
    const Vector3 ba = b - a;
    const Vector3 oa = origin - a;
    const float baba = glm::dot(ba, ba);
    const float bard = glm::dot(ba, direction);
    const float baoa = glm::dot(ba, oa);
    // Near zero when the ray runs along the capsule's axis; it can then hit only the end spheres.
    // The terms are scaled by baba, which saves dividing by the axis length.
    const float qa = baba - bard * bard;
    if (baba > kTiny && qa > kTiny) {
        const float qb = baba * glm::dot(direction, oa) - baoa * bard;
        const float qc = baba * glm::dot(oa, oa) - baoa * baoa - r * r * baba;
        const float h = qb * qb - qa * qc;
        if (h >= 0.0f) {
            const float t = (-qb - std::sqrt(h)) / qa;
            // The position along the axis, scaled so that 0 is end a and baba is end b. Hits
            // beyond the ends lie on the endless cylinder, not on the capsule, and are left to the
            // spheres.
            const float y = baoa + t * bard;
            if (t >= 0.0f && y > 0.0f && y < baba) best = std::min(best, t);
        }
    }
    if (best == INFINITY) return std::nullopt;
    const Vector3 point = origin + direction * best;
    const Vector3 out = point - ClosestOnSegment(a, b, point);
    const float length = glm::length(out);
    // A hit on the core itself, as with a zero radius, has no outward direction, so the normal
    // faces back along the ray.
    return RayHit{best, length > 1e-6f ? out / length : -direction};
}

}  // namespace engine
