#pragma once

namespace engine {

// Curves from progress (0 to 1) to eased progress. OutQuad is the tweens' default.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine };

class Easing {
public:
    // `t` outside 0..1 is clamped; every curve gives 0 at 0 and 1 at 1.
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine
