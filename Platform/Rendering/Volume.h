#pragma once

#include <memory>
#include <vector>

#include "Core/Behaviour.h"
#include "Rendering/VolumeProfile.h"

namespace engine {

template <class T>
class TypeBuilder;

// A render volume: while enabled it blends its profile's effects in by `weight` (0 none, 1 full),
// everywhere when global. Headless no effect is drawn: the settings are what scripts and tests read.
class Volume : public Behaviour {
public:
    bool isGlobal = true;
    float weight = 1.0f;
    std::shared_ptr<VolumeProfile> profile;

    Volume();
    ~Volume() override;
    // Every volume that exists, enabled or not, on any object, in creation order.
    static const std::vector<Volume*>& all();

    static void Describe(TypeBuilder<Volume>& t);
};

}  // namespace engine
