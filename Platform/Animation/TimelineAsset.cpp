/*
 * Builds a timeline from JSON, checking it on the way. FromJson reads the duration and then passes
 * each track to the reader for its type, which appends a finished track to the timeline. A loader
 * registered at start-up connects this to the asset system by name.
 */
#include "Animation/TimelineAsset.h"

#include <algorithm>

#include "Animation/AssetReader.h"

namespace engine {
namespace {

void ReadActivation(const AssetReader& reader, TimelineAsset& timeline) {
    reader.AllowOnly({"type", "path", "clips"});
    ActivationTrack track;
    track.binding.path = reader.Text("path", "");
    track.binding.property = AnimatedProperty::Active;
    // The same form PropertyCurve gives an \"active\" curve, so a track and a curve on one object
    // share a target in PropertyWriter.
    track.binding.key = track.binding.path + ":active";
    for (const AssetReader& clip : reader.Elements("clips", true)) {
        clip.AllowOnly({"start", "end"});
        const ActivationTrack::Clip c{clip.Number("start"), clip.Number("end")};
        // A clip may start and end at the same time, but may not run backwards.
        if (c.start < 0.0 || c.end < c.start) clip.Fail("a clip runs from a start not below 0 to an end not before it");
        track.clips.push_back(c);
    }
    timeline.activationTracks.push_back(std::move(track));
}

void ReadAnimation(const AssetReader& reader, TimelineAsset& timeline) {
    reader.AllowOnly({"type", "path", "curves"});
    AnimationTrack track;
    const std::string path = reader.Text("path", "");
    for (const AssetReader& curve : reader.Elements("curves", true))
        track.curves.push_back(PropertyCurve::Read(curve, path));
    timeline.animationTracks.push_back(std::move(track));
}

void ReadSignals(const AssetReader& reader, TimelineAsset& timeline) {
    reader.AllowOnly({"type", "path", "markers"});
    SignalTrack track;
    track.path = reader.Text("path", "");
    for (const AssetReader& m : reader.Elements("markers", true)) {
        AnimationEvent marker = AnimationEvent::Read(m);
        // Needs the duration already set on the timeline. Both ends are allowed, so a marker may
        // sit exactly at the end.
        if (marker.time < 0.0 || marker.time > timeline.duration) {
            m.Member("time").Fail("a marker lies between 0 and the timeline's duration");
        }
        track.markers.push_back(std::move(marker));
    }
    // Markers may be written in any order in the file. The player sends a track's markers in
    // stored order, so they are sorted by time; the stable sort keeps file order for markers at
    // the same time.
    std::stable_sort(track.markers.begin(), track.markers.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    timeline.signalTracks.push_back(std::move(track));
}

std::shared_ptr<TimelineAsset> LoadTimelineAsset(const std::string& name) {
    const std::string path = AssetReader::PathFor("Timelines", name);
    const std::optional<Json> json = AssetReader::ReadFile(path);
    // Null when there is no file content to parse; faulty content throws instead.
    return json ? TimelineAsset::FromJson(*json, path) : nullptr;
}

// The variable exists for its initialiser, which registers the loader during static
// initialisation.
const bool registered = [] {
    Assets::RegisterLoader<TimelineAsset>(LoadTimelineAsset);
    return true;
}();

}  // namespace

std::shared_ptr<TimelineAsset> TimelineAsset::FromJson(const Json& json, const std::string& file) {
    const AssetReader reader(json, file);
    reader.AllowOnly({"duration", "tracks"});
    auto timeline = std::make_shared<TimelineAsset>();
    // Read before the tracks because ReadSignals checks marker times against it.
    timeline->duration = reader.Number("duration");
    if (timeline->duration < 0.0) reader.Member("duration").Fail("a duration must not be below 0");
    for (const AssetReader& track : reader.Elements("tracks", false)) {
        const std::string& type = track.Text("type");
        if (type == "activation") {
            ReadActivation(track, *timeline);
        } else if (type == "animation") {
            ReadAnimation(track, *timeline);
        } else if (type == "signal") {
            ReadSignals(track, *timeline);
        } else {
            // An unknown type fails the whole load rather than dropping the track.
            track.Member("type").Fail("unknown track type \"" + type + "\" (expected activation, animation or signal)");
        }
    }
    return timeline;
}

}  // namespace engine
