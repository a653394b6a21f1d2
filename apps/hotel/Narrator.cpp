#include "hotel/Narrator.h"

#include <algorithm>

#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "Scenes/SceneManager.h"
#include "UI/Button.h"

namespace hotel {
namespace {

// The label lies in a subtitle panel or a caption row, somewhere above it, and is no button's.
bool IsSpoken(const engine::Transform& t) {
    // The walk starts at the parent and takes the nearest match: a button between label and panel
    // rules the label out, while one above the panel is not reached.
    for (const engine::Transform* p = t.parent(); p; p = p->parent()) {
        if (p->gameObject().GetComponent<engine::Button>()) return false;
        const std::string& name = p->gameObject().name;
        if (name == "Subtitles" || name == "Captions") return true;
    }
    return false;
}

std::string Speaker(const std::string& label) {
    if (label == "BrommText") return "Host: ";
    if (label == "PlayerText") return "Guest: ";
    return "";
}

}  // namespace

void Narrator::Observe() {
    const std::string scene = engine::SceneManager::GetActiveScene().name();
    if (scene != scene_) {
        scene_ = scene;
        std::fprintf(out_, "== %s\n", scene.c_str());
    }
    if (!watching_ || watchedRevision_ != engine::Text::enabledRevision() ||
        watchedHierarchy_ != engine::Transform::hierarchyVersion())
        Rewatch();
    for (Watched& w : watched_) {
        const engine::Text* text = w.label.TryGet();
        if (!text || text->text.empty()) {
            w.told.clear();
            continue;
        }
        if (w.told == text->text) continue;
        w.told = text->text;
        std::fprintf(out_, "%s%s\n", w.speaker.c_str(), w.told.c_str());
    }
    std::fflush(out_);
}

// A label that stays shown keeps what it told; one that went out of sight forgets it, so it tells
// its line again when it comes back.
void Narrator::Rewatch() {
    engine::Text::allLive(enabled_);
    rewatched_.clear();
    for (engine::Text* text : enabled_) {
        engine::GameObject& object = text->gameObject();
        if (!IsSpoken(object.transform())) continue;
        Watched w{text, object.GetInstanceID(), Speaker(object.name), {}};
        auto same = std::find_if(watched_.begin(), watched_.end(), [&](const Watched& old) { return old.id == w.id; });
        if (same != watched_.end()) w.told = std::move(same->told);
        rewatched_.push_back(std::move(w));
    }
    watched_.swap(rewatched_);
    watching_ = true;
    watchedRevision_ = engine::Text::enabledRevision();
    watchedHierarchy_ = engine::Transform::hierarchyVersion();
}

}  // namespace hotel
