#pragma once

#include "Physics/Collider.h"

namespace engine {

// A capsule around `center` along one of the object's axes (`direction`: 0 x, 1 y, 2 z);
// `height` is its whole length, end caps included.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int direction);

    WorldShape worldShape() const override;

    static void Describe(TypeBuilder<CapsuleCollider>& t);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
