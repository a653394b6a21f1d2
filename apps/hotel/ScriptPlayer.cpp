#include "hotel/ScriptPlayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Input/Input.h"
#include "Prefs/PlayerPrefs.h"
#include "Scenes/SceneManager.h"
#include "Time/Time.h"
#include "UI/EventSystem.h"
#include "UI/Text.h"
#include "UI/UI.h"

namespace hotel {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

double Number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }
double Now() { return engine::Time::realtimeAsDouble(); }

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

// A script's paths start at a root of any loaded scene, persistent objects included.
GameObject* FindByPath(const std::string& path) {
    return engine::SceneManager::FindByPath(path, engine::PathScope::LoadedScenes);
}

constexpr int kDragPointer = 7;
constexpr double kWalkTimeout = 10.0;
constexpr float kWalkReach = 0.6f;

// Where a waiting command's time-out argument sits, and what it is when the script leaves it out.
double TimeoutOf(const ScriptCommand& c) {
    const bool second = c.name == "expect-active" || c.name == "expect-text";
    const size_t at = c.name == "walk-to" ? 3 : second ? 2 : 1;
    if (c.args.size() > at) return Number(c.args[at]);
    return c.name == "walk-to" ? kWalkTimeout : 0.0;
}

std::string Point(const Vector3& p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

}  // namespace

ScriptPlayer::ScriptPlayer(Script script) : script_(std::move(script)) {
    for (const ScriptCommand& c : script_.commands) {
        if (c.name == "expect-log") ++logTexts_[c.args[0]];
    }
}

ScriptPlayer::Status ScriptPlayer::BeforeFrame() {
    TakeLogLines();
    while (next_ < script_.commands.size()) {
        const ScriptCommand& c = script_.commands[next_];
        const Outcome outcome = wait_ ? Poll(c) : Begin(c);
        if (outcome == Outcome::Waiting) return Status::Running;
        wait_.reset();
        if (outcome == Outcome::Failed) return Status::Failed;
        if (outcome == Outcome::Quit) return Status::Quit;
        Passed(c);
        ++next_;
    }
    return Status::Finished;
}

ScriptPlayer::Outcome ScriptPlayer::Fail(const ScriptCommand& c, const std::string& problem) {
    failure_ = script_.file + ":" + std::to_string(c.line) + ": " + c.name + " failed: " + problem;
    return Outcome::Failed;
}

void ScriptPlayer::TakeLogLines() {
    for (engine::LogLine& line : engine::Debug::TakeCaptured()) {
        if (Matters(line.text)) logLines_.push_back(std::move(line.text));
    }
}

bool ScriptPlayer::Matters(const std::string& line) const {
    for (const auto& [text, count] : logTexts_) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

// Lines an earlier poll of the same expectation read lie before any line it can still match, and
// the next expectation looks after that match: no line is read twice, so none is kept.
bool ScriptPlayer::LogSeen(const std::string& text) {
    TakeLogLines();
    for (size_t i = 0; i < logLines_.size(); ++i) {
        if (logLines_[i].find(text) == std::string::npos) continue;
        logLines_.erase(logLines_.begin(), logLines_.begin() + std::ptrdiff_t(i + 1));
        return true;
    }
    logLines_.clear();
    return false;
}

// A text no expectation still to come looks for takes its kept lines with it.
void ScriptPlayer::Passed(const ScriptCommand& c) {
    if (c.name != "expect-log" || --logTexts_[c.args[0]] > 0) return;
    logTexts_.erase(c.args[0]);
    std::erase_if(logLines_, [this](const std::string& line) { return !Matters(line); });
}

ScriptPlayer::Outcome ScriptPlayer::Begin(const ScriptCommand& c) {
    const auto& a = c.args;
    if (c.name == "wait") {
        wait_ = Wait{Now() + Number(a[0]), 0, ""};
        return Poll(c);
    }
    if (c.name == "frames") {
        wait_ = Wait{0.0, long(Number(a[0])), ""};
        return Poll(c);
    }
    if (c.name == "press") {
        const engine::KeyCode key = *engine::KeyCodeFromName(a[0]);
        engine::Input::QueueKey(key, true);
        engine::Input::QueueKey(key, false);
        return Outcome::Done;
    }
    if (c.name == "hold") {
        engine::Input::QueueKey(*engine::KeyCodeFromName(a[0]), true);
        wait_ = Wait{Now() + Number(a[1]), 0, a[0]};
        return Outcome::Waiting;
    }
    if (c.name == "axis") {
        engine::Input::SetAxisOverride(a[0], float(Number(a[1])));
        wait_ = Wait{Now() + Number(a[2]), 0, a[0]};
        return Outcome::Waiting;
    }
    if (c.name == "look") {
        engine::Input::QueueLookDelta(Vector2(float(Number(a[0])), float(Number(a[1]))));
        return Outcome::Done;
    }
    if (c.name == "touch-drag") return BeginDrag(c);
    if (c.name == "click") return Click(c);
    if (c.name == "teleport") return Teleport(c);
    if (c.name == "face") return Face(c);
    if (c.name == "load-scene") {
        engine::SceneManager::LoadScene(a[0]);
        return Outcome::Done;
    }
    if (c.name == "set-pref") return SetPref(c);
    if (c.name == "screenshot") return Screenshot(c);
    if (c.name == "quit") return Outcome::Quit;
    wait_ = Wait{Now() + TimeoutOf(c), 0, ""};
    return Poll(c);
}

ScriptPlayer::Outcome ScriptPlayer::Poll(const ScriptCommand& c) {
    Wait& w = *wait_;
    const bool due = Now() + 1e-9 >= w.until;
    if (c.name == "wait") return due ? Outcome::Done : Outcome::Waiting;
    if (c.name == "frames") return w.frames-- <= 0 ? Outcome::Done : Outcome::Waiting;
    if (c.name == "hold") {
        if (!due) return Outcome::Waiting;
        engine::Input::QueueKey(*engine::KeyCodeFromName(w.release), false);
        return Outcome::Done;
    }
    if (c.name == "axis") {
        if (!due) return Outcome::Waiting;
        engine::Input::SetAxisOverride(w.release, std::nullopt);
        return Outcome::Done;
    }
    if (c.name == "touch-drag") return PollDrag(c);
    if (c.name == "expect-scene") {
        const std::string active = engine::SceneManager::GetActiveScene().name();
        if (active == c.args[0]) return Outcome::Done;
        if (!due) return Outcome::Waiting;
        return Fail(c, "expected the scene " + Quote(c.args[0]) + ", the active scene is " + Quote(active));
    }
    if (c.name == "expect-active") return PollActive(c, due);
    if (c.name == "expect-text") return PollText(c, due);
    if (c.name == "walk-to") return PollWalk(c, due);
    if (LogSeen(c.args[0])) return Outcome::Done;
    if (!due) return Outcome::Waiting;
    return Fail(c, "no log line with " + Quote(c.args[0]));
}

ScriptPlayer::Outcome ScriptPlayer::PollActive(const ScriptCommand& c, bool due) {
    const bool wanted = c.args[1] == "true";
    GameObject* target = FindByPath(c.args[0]);
    if (target && target->activeInHierarchy() == wanted) return Outcome::Done;
    if (!due) return Outcome::Waiting;
    if (!target) return Fail(c, "no object at " + Quote(c.args[0]));
    return Fail(c, Quote(c.args[0]) + (wanted ? " is not active" : " is active"));
}

ScriptPlayer::Outcome ScriptPlayer::PollText(const ScriptCommand& c, bool due) {
    GameObject* target = FindByPath(c.args[0]);
    const engine::Text* label = target ? target->GetComponent<engine::Text>() : nullptr;
    const bool shown = label && target->activeInHierarchy() && label->enabled();
    if (shown && label->text.find(c.args[1]) != std::string::npos) return Outcome::Done;
    if (!due) return Outcome::Waiting;
    if (!target) return Fail(c, "no object at " + Quote(c.args[0]));
    if (!label) return Fail(c, Quote(c.args[0]) + " has no text label");
    if (!shown) return Fail(c, Quote(c.args[0]) + " is not shown");
    return Fail(c, Quote(c.args[0]) + " shows " + Quote(label->text) + ", not " + Quote(c.args[1]));
}

// Steers as a player would: the body turns to the point and the stick is held forward, so the
// walker, its collisions and its stops decide where the guest gets to.
ScriptPlayer::Outcome ScriptPlayer::PollWalk(const ScriptCommand& c, bool due) {
    GameObject* player = GameObject::FindWithTag("Player");
    if (!player) {
        engine::Input::SetAxisOverride("Vertical", std::nullopt);
        return Fail(c, "no active object is tagged \"Player\"");
    }
    const Vector3 target(Number(c.args[0]), Number(c.args[1]), Number(c.args[2]));
    const Vector3 at = player->transform().position();
    const Vector3 flat(target.x - at.x, 0.0f, target.z - at.z);
    const float distance = glm::length(flat);
    if (distance < kWalkReach || due) engine::Input::SetAxisOverride("Vertical", std::nullopt);
    if (distance < kWalkReach) return Outcome::Done;
    if (due) {
        char away[32];
        std::snprintf(away, sizeof away, "%.2f", distance);
        return Fail(c, "the guest stands at " + Point(at) + ", " + away + " m from " + Point(target));
    }
    const float yaw = std::atan2(flat.x, flat.z) * 57.29578f;
    player->transform().SetRotation(engine::math::Euler(0.0f, yaw, 0.0f));
    engine::Input::SetAxisOverride("Vertical", 1.0f);
    return Outcome::Waiting;
}

ScriptPlayer::Outcome ScriptPlayer::Teleport(const ScriptCommand& c) {
    GameObject* player = GameObject::FindWithTag("Player");
    if (!player) return Fail(c, "no active object is tagged \"Player\"");
    player->transform().SetPosition(Vector3(Number(c.args[0]), Number(c.args[1]), Number(c.args[2])));
    return Outcome::Done;
}

// Turns the player's body about the vertical and its camera up or down, so the view looks at the point.
ScriptPlayer::Outcome ScriptPlayer::Face(const ScriptCommand& c) {
    GameObject* camera = GameObject::FindWithTag("MainCamera");
    if (!camera) return Fail(c, "no active object is tagged \"MainCamera\"");
    const Vector3 target(Number(c.args[0]), Number(c.args[1]), Number(c.args[2]));
    const Vector3 to = target - camera->transform().position();
    const float yaw = std::atan2(to.x, to.z) * 57.29578f;
    const float pitch = -std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) * 57.29578f;
    engine::Transform* body = camera->transform().parent();
    GameObject* player = GameObject::FindWithTag("Player");
    if (player && body && camera->transform().IsChildOf(player->transform())) {
        player->transform().SetRotation(engine::math::Euler(0.0f, yaw, 0.0f));
        camera->transform().SetRotation(engine::math::Euler(pitch, yaw, 0.0f));
        return Outcome::Done;
    }
    camera->transform().SetRotation(engine::math::Euler(pitch, yaw, 0.0f));
    return Outcome::Done;
}

ScriptPlayer::Outcome ScriptPlayer::SetPref(const ScriptCommand& c) {
    const auto& a = c.args;
    if (a[1] == "int") engine::PlayerPrefs::SetInt(a[0], int(Number(a[2])));
    if (a[1] == "float") engine::PlayerPrefs::SetFloat(a[0], float(Number(a[2])));
    if (a[1] == "string") engine::PlayerPrefs::SetString(a[0], a[2]);
    // The store refuses a key or a text that is not UTF-8 and keeps what it held.
    const bool stored = engine::PlayerPrefs::HasKey(a[0]) &&
                        (a[1] == "int"     ? engine::PlayerPrefs::GetInt(a[0]) == int(Number(a[2]))
                         : a[1] == "float" ? engine::PlayerPrefs::GetFloat(a[0]) == float(Number(a[2]))
                                           : engine::PlayerPrefs::GetString(a[0]) == a[2]);
    if (!stored) return Fail(c, "the store refused the value (a key or a text that is not UTF-8)");
    // The command's outcome is the file's, so it waits for the write.
    if (!engine::PlayerPrefs::Save() || !engine::PlayerPrefs::Flush())
        return Fail(c, "the preference store could not be saved");
    return Outcome::Done;
}

ScriptPlayer::Outcome ScriptPlayer::Click(const ScriptCommand& c) {
    GameObject* target = FindByPath(c.args[0]);
    if (!target) return Fail(c, "no object at " + Quote(c.args[0]));
    if (!target->activeInHierarchy()) return Fail(c, Quote(c.args[0]) + " is not active");
    if (!engine::UI::Click(*target)) return Fail(c, Quote(c.args[0]) + " has no rectangle on the screen");
    return Outcome::Done;
}

// The frame shown last is the one the commands before this one led to.
ScriptPlayer::Outcome ScriptPlayer::Screenshot(const ScriptCommand& c) {
    if (!screenshooter_) return Fail(c, "a headless run draws no picture (run with --window)");
    if (!screenshooter_(c.args[0])) return Fail(c, "cannot write " + Quote(c.args[0]));
    return Outcome::Done;
}

ScriptPlayer::Outcome ScriptPlayer::BeginDrag(const ScriptCommand& c) {
    const Vector2 from(Number(c.args[0]), Number(c.args[1]));
    engine::EventSystem::QueuePointerDown(kDragPointer, from);
    wait_ = Wait{Now() + Number(c.args[4]), 0, ""};
    dragStart_ = Now();
    return Outcome::Waiting;
}

ScriptPlayer::Outcome ScriptPlayer::PollDrag(const ScriptCommand& c) {
    const Vector2 from(Number(c.args[0]), Number(c.args[1]));
    const Vector2 to(Number(c.args[2]), Number(c.args[3]));
    const double duration = Number(c.args[4]);
    const double t = duration <= 0.0 ? 1.0 : std::min(1.0, (Now() - dragStart_) / duration);
    const Vector2 at = from + (to - from) * float(t);
    engine::EventSystem::QueuePointerMove(kDragPointer, at);
    if (t < 1.0) return Outcome::Waiting;
    engine::EventSystem::QueuePointerUp(kDragPointer, to);
    return Outcome::Done;
}

}  // namespace hotel
