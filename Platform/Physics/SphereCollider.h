#pragma once

#include "Physics/Collider.h"

namespace engine {

// A sphere around `center`; its radius grows with the largest of the object's scales.
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    WorldShape worldShape() const override;

    static void Describe(TypeBuilder<SphereCollider>& t);

private:
    float radius_ = 0.5f;
};

}  // namespace engine
