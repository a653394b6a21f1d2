/*
 * Prints what has changed since the last frame, by comparing the active scene with scene_ and each
 * shown spoken label with its entry in told_.
 */
#include "hotel/Narrator.h"

#include <unordered_set>

#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "Scenes/SceneManager.h"
#include "UI/Button.h"
#include "UI/Text.h"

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
    std::unordered_set<uint64_t> shown;
    for (engine::Text* text : engine::GameObject::FindObjectsOfType<engine::Text>()) {
        engine::GameObject& object = text->gameObject();
        if (!text->enabled() || !object.activeInHierarchy() || text->text.empty() || !IsSpoken(object.transform())) {
            continue;
        }
        const uint64_t id = object.GetInstanceID();
        shown.insert(id);
        // A new label gets an empty entry here, and empty texts were skipped above, so its first
        // text is always told.
        std::string& told = told_[id];
        if (told == text->text) continue;
        told = text->text;
        std::fprintf(out_, "%s%s\n", Speaker(object.name).c_str(), told.c_str());
    }
    // Labels no longer shown are forgotten, so the same line is told again when it comes back.
    std::erase_if(told_, [&](const auto& entry) { return !shown.contains(entry.first); });
    std::fflush(out_);
}

}  // namespace hotel
