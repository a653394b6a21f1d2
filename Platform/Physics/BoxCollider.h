#pragma once

#include "Physics/Collider.h"

namespace engine {

// A box of `size` around `center`, in the object's space.
class BoxCollider : public Collider {
public:
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);

    WorldShape worldShape() const override;

    static void Describe(TypeBuilder<BoxCollider>& t);

private:
    Vector3 size_{1.0f};
};

}  // namespace engine
