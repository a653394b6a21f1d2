#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Animation/ActivationTrack.h"
#include "Animation/AnimationTrack.h"
#include "Animation/SignalTrack.h"
#include "Core/Asset.h"
#include "Core/Json.h"

namespace engine {

// What a timeline player plays; read from Assets/Timelines/<name>.json:
//   {"duration": 4.5,
//    "tracks": [{"type": "activation", "path": "Title", "clips": [{"start": 0.5, "end": 3}]},
//               {"type": "animation", "path": "Title", "curves": [...]},
//               {"type": "signal", "path": "", "markers": [{"time": 4, "method": "ShowButton"}]}]}
// Paths lead from the player's object; an animation track's curves add their own path to the
// track's.
class TimelineAsset : public Asset {
public:
    double duration = 0.0;
    std::vector<ActivationTrack> activationTracks;
    std::vector<AnimationTrack> animationTracks;
    std::vector<SignalTrack> signalTracks;

    // Throws AssetError naming `file` and what is wrong.
    static std::shared_ptr<TimelineAsset> FromJson(const Json& json, const std::string& file);
};

}  // namespace engine
