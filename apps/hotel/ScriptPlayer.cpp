/*
 * Plays a script against the running game, one call of BeforeFrame per frame. Begin sets a
 * command's deadline and calls its description's begin; Poll calls its poll and says whether the
 * deadline has passed. The outcome then decides whether the next command starts in the same frame,
 * the frame goes on or the play ends. Commands act through queued input, axis overrides and direct
 * calls on scenes and preferences. Log lines take their own path: they are filtered by the texts
 * the constructor counted, and LogSeen uses them up in order.
 */
#include "hotel/ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Input/Input.h"
#include "Prefs/PlayerPrefs.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Player/mouseLook.h"
#include "Time/Time.h"
#include "UI/EventSystem.h"
#include "UI/Text.h"
#include "UI/UI.h"

namespace hotel {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

double Now() { return engine::Time::realtimeAsDouble(); }

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

// A script's paths start at a root of any loaded scene, persistent objects included.
GameObject* FindByPath(const std::string& path) {
    return engine::SceneManager::FindByPath(path, engine::PathScope::LoadedScenes);
}

// The down, the moves and the up of a drag carry this same pointer number, which makes them one
// gesture.
constexpr int kDragPointer = 7;
// A walk has arrived once its distance over the ground is below this.
constexpr float kWalkReach = 0.6f;
// 180 / pi: atan2 gives radians, while the Euler angles here are in degrees.
constexpr float kDegrees = 57.29578f;

std::string Point(const Vector3& p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

// Whether the store holds the preference's value as set-pref wrote it.
bool Stored(const std::string& key, const ScriptValue& value) {
    // A missing key counts as not stored, whatever the getters below would give for it.
    if (!engine::PlayerPrefs::HasKey(key)) return false;
    if (const int* whole = std::get_if<int>(&value)) return engine::PlayerPrefs::GetInt(key) == *whole;
    if (const float* number = std::get_if<float>(&value)) return engine::PlayerPrefs::GetFloat(key) == *number;
    // The value has to be an int, a float or a string by now: std::get throws on anything else.
    return engine::PlayerPrefs::GetString(key) == std::get<std::string>(value);
}

}  // namespace

// Counts the texts instead of just collecting them: with two expectations of one text, passing the
// first must not drop the lines the second can still match.
ScriptPlayer::ScriptPlayer(Script script) : script_(std::move(script)) {
    for (const ScriptCommand& c : script_.commands) {
        if (IsExpectLog(c)) ++logTexts_[c.Text(0)];
    }
}

ScriptPlayer::Status ScriptPlayer::BeforeFrame() {
    // Taken whatever the current command is, so a line logged during a wait can still meet an
    // expect-log that comes after it.
    TakeLogLines();
    while (next_ < script_.commands.size()) {
        const ScriptCommand& c = script_.commands[next_];
        const Outcome outcome = begun_ ? Poll(c) : Begin(c);
        // next_ and begun_ stay as they are, so the next frame polls this command instead of
        // beginning it again.
        if (outcome == Outcome::Waiting) return Status::Running;
        begun_ = false;
        if (outcome == Outcome::Failed) return Status::Failed;
        if (outcome == Outcome::Quit) return Status::Quit;
        Passed(c);
        ++next_;
    }
    return Status::Finished;
}

// Without a begin, the command goes straight to its poll; without a poll, a begin that is Done
// ends it. The deadline is set before the begin runs: at 12.0 on the clock, a command of 3 seconds
// is due at 15.0.
ScriptPlayer::Outcome ScriptPlayer::Begin(const ScriptCommand& c) {
    const CommandDescription& d = *c.description;
    begun_ = true;
    until_ = Now() + c.seconds;
    const Outcome begun = d.begin ? (this->*d.begin)(c) : Outcome::Done;
    if (begun != Outcome::Done || !d.poll) return begun;
    return Poll(c);
}

ScriptPlayer::Outcome ScriptPlayer::Poll(const ScriptCommand& c) {
    // The margin absorbs rounding in the clock. Ten steps of 0.1 add up to 0.9999999999999999,
    // which would miss a deadline of 1.0 and cost one more frame.
    const bool due = Now() + 1e-9 >= until_;
    // The pointer is not checked: a command whose begin returns Waiting needs a poll in its
    // description.
    return (this->*c.description->poll)(c, due);
}

// Gives, for example, `night.txt:12: click failed: no object at "Menu/Play"`. Returns Failed, so a
// command can report and end in one statement.
ScriptPlayer::Outcome ScriptPlayer::Fail(const ScriptCommand& c, const std::string& problem) {
    failure_ = script_.file + ":" + std::to_string(c.line) + ": " + std::string(c.name()) + " failed: " + problem;
    return Outcome::Failed;
}

// Goes by the poll, not the name: a command that polls with PollLog has its text counted and its
// lines kept, whatever the table calls it.
bool ScriptPlayer::IsExpectLog(const ScriptCommand& c) { return c.description->poll == &ScriptPlayer::PollLog; }

void ScriptPlayer::TakeLogLines() {
    for (engine::LogLine& line : engine::Debug::TakeCaptured()) {
        if (Matters(line.text)) logLines_.push_back(std::move(line.text));
    }
}

bool ScriptPlayer::Matters(const std::string& line) const {
    return std::any_of(logTexts_.begin(), logTexts_.end(),
                       [&line](const auto& text) { return line.find(text.first) != std::string::npos; });
}

// Lines an earlier poll of the same expectation read lie before any line it can still match, and
// the next expectation looks after that match: no line is read twice, so none is kept.
bool ScriptPlayer::LogSeen(const std::string& text) {
    // Commands run earlier in this frame may have logged since BeforeFrame took the lines.
    TakeLogLines();
    for (size_t i = 0; i < logLines_.size(); ++i) {
        if (logLines_[i].find(text) == std::string::npos) continue;
        // The match goes too, with the lines before it. Looking for "b" in "a", "b", "c" leaves
        // only "c", so expectations have to stand in the order their lines are logged.
        logLines_.erase(logLines_.begin(), logLines_.begin() + std::ptrdiff_t(i + 1));
        return true;
    }
    logLines_.clear();
    return false;
}

// A text no expectation still to come looks for takes its kept lines with it.
void ScriptPlayer::Passed(const ScriptCommand& c) {
    // The count is touched only for an expect-log. With two of one text, the first takes it from 2
    // to 1 and returns; the second reaches 0 and goes on to the clean-up.
    if (!IsExpectLog(c) || --logTexts_[c.Text(0)] > 0) return;
    logTexts_.erase(c.Text(0));
    std::erase_if(logLines_, [this](const std::string& line) { return !Matters(line); });
}

ScriptPlayer::Outcome ScriptPlayer::PollWait(const ScriptCommand&, bool due) {
    return due ? Outcome::Done : Outcome::Waiting;
}

ScriptPlayer::Outcome ScriptPlayer::BeginFrames(const ScriptCommand& c) {
    framesLeft_ = c.Whole(0);
    return Outcome::Done;
}

ScriptPlayer::Outcome ScriptPlayer::PollFrames(const ScriptCommand&, bool) {
    // Tests the count before lowering it: from 2, the polls see 2, 1 and 0, so two frames pass. A
    // count of 0 is done at the first poll.
    return framesLeft_-- <= 0 ? Outcome::Done : Outcome::Waiting;
}

ScriptPlayer::Outcome ScriptPlayer::Press(const ScriptCommand& c) {
    engine::Input::QueueKey(c.Key(0), true);
    engine::Input::QueueKey(c.Key(0), false);
    return Outcome::Done;
}

ScriptPlayer::Outcome ScriptPlayer::Hold(const ScriptCommand& c) {
    engine::Input::QueueKey(c.Key(0), true);
    // Waiting puts the release in a later frame, so even a hold of 0 seconds has the key down for
    // one.
    return Outcome::Waiting;
}

ScriptPlayer::Outcome ScriptPlayer::PollHold(const ScriptCommand& c, bool due) {
    if (!due) return Outcome::Waiting;
    engine::Input::QueueKey(c.Key(0), false);
    return Outcome::Done;
}

// The override is set once and stands until PollAxis takes it away with nullopt.
ScriptPlayer::Outcome ScriptPlayer::HoldAxis(const ScriptCommand& c) {
    engine::Input::SetAxisOverride(c.Text(0), c.Float(1));
    return Outcome::Waiting;
}

ScriptPlayer::Outcome ScriptPlayer::PollAxis(const ScriptCommand& c, bool due) {
    if (!due) return Outcome::Waiting;
    engine::Input::SetAxisOverride(c.Text(0), std::nullopt);
    return Outcome::Done;
}

ScriptPlayer::Outcome ScriptPlayer::Look(const ScriptCommand& c) {
    engine::Input::QueueLookDelta(c.Point2(0));
    return Outcome::Done;
}

// Arguments 0 and 1 are the start, 2 and 3 the end, 4 the duration. The first move comes a frame
// after the press.
ScriptPlayer::Outcome ScriptPlayer::BeginDrag(const ScriptCommand& c) {
    engine::EventSystem::QueuePointerDown(kDragPointer, c.Point2(0));
    dragStart_ = Now();
    return Outcome::Waiting;
}

ScriptPlayer::Outcome ScriptPlayer::PollDrag(const ScriptCommand& c, bool) {
    const Vector2 from = c.Point2(0);
    const Vector2 to = c.Point2(2);
    const double duration = c.Seconds(4);
    // A duration of 0 goes straight to the end instead of dividing by zero, and a late frame
    // cannot overshoot. After 0.1 s of 0.5 s, t is 0.2: from x 100 to 300 the pointer is at 140.
    const double t = duration <= 0.0 ? 1.0 : std::min(1.0, (Now() - dragStart_) / duration);
    const Vector2 at = from + (to - from) * float(t);
    engine::EventSystem::QueuePointerMove(kDragPointer, at);
    if (t < 1.0) return Outcome::Waiting;
    engine::EventSystem::QueuePointerUp(kDragPointer, to);
    return Outcome::Done;
}

// Tries once and does not wait: a script that clicks something which appears later has to expect
// it active first.
ScriptPlayer::Outcome ScriptPlayer::Click(const ScriptCommand& c) {
    const std::string& path = c.Text(0);
    GameObject* target = FindByPath(path);
    if (!target) return Fail(c, "no object at " + Quote(path));
    if (!target->activeInHierarchy()) return Fail(c, Quote(path) + " is not active");
    if (!engine::UI::Click(*target)) return Fail(c, Quote(path) + " has no rectangle on the screen");
    return Outcome::Done;
}

ScriptPlayer::Outcome ScriptPlayer::Teleport(const ScriptCommand& c) {
    GameObject* player = GameObject::FindWithTag("Player");
    if (!player) return Fail(c, "no active object is tagged \"Player\"");
    player->transform().SetPosition(c.Point3(0));
    return Outcome::Done;
}

// Turns the player's body about the vertical and its camera up or down, so the view looks at the
// point. The look control keeps the camera's pitch itself and sets it again every frame: it is
// told the new pitch, so the view stays on the point until the look moves it.
ScriptPlayer::Outcome ScriptPlayer::Face(const ScriptCommand& c) {
    GameObject* camera = GameObject::FindWithTag("MainCamera");
    if (!camera) return Fail(c, "no active object is tagged \"MainCamera\"");
    const Vector3 to = c.Point3(0) - camera->transform().position();
    // x before z, so 0 looks along +z and 90 along +x; an offset of (3, 0, 3) gives 45.
    const float yaw = std::atan2(to.x, to.z) * kDegrees;
    // Negated because a positive pitch looks down: a point 1 below and 1 ahead gives 45.
    const float pitch = -std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) * kDegrees;
    GameObject* player = GameObject::FindWithTag("Player");
    if (player && camera->transform().parent() && camera->transform().IsChildOf(player->transform())) {
        player->transform().SetRotation(engine::math::Euler(0.0f, yaw, 0.0f));
    }
    // Set after the body's rotation, which carries a camera below it along.
    camera->transform().SetRotation(engine::math::Euler(pitch, yaw, 0.0f));
    if (auto* look = camera->GetComponent<game::mouseLook>()) look->SetPitch(pitch);
    return Outcome::Done;
}

// Steers as a player would: the body turns to the point and the stick is held forward, so the
// walker, its collisions and its stops decide where the guest gets to.
ScriptPlayer::Outcome ScriptPlayer::PollWalk(const ScriptCommand& c, bool due) {
    // Looked up at each poll, as the object may go away during the walk. Each way out of the walk
    // clears the axis, or the guest would keep walking under the next commands.
    GameObject* player = GameObject::FindWithTag("Player");
    if (!player) {
        engine::Input::SetAxisOverride("Vertical", std::nullopt);
        return Fail(c, "no active object is tagged \"Player\"");
    }
    const Vector3 target = c.Point3(0);
    const Vector3 at = player->transform().position();
    // Height is left out, so a target above or below the guest still counts as reached.
    const Vector3 flat(target.x - at.x, 0.0f, target.z - at.z);
    const float distance = glm::length(flat);
    if (distance < kWalkReach || due) engine::Input::SetAxisOverride("Vertical", std::nullopt);
    // Tested before due: arriving on the very frame the time runs out is a success.
    if (distance < kWalkReach) return Outcome::Done;
    if (due) {
        char away[32];
        std::snprintf(away, sizeof away, "%.2f", distance);
        return Fail(c, "the guest stands at " + Point(at) + ", " + away + " m from " + Point(target));
    }
    // Worked out anew each poll, so a guest pushed aside by a collision turns back to the target.
    const float yaw = std::atan2(flat.x, flat.z) * kDegrees;
    player->transform().SetRotation(engine::math::Euler(0.0f, yaw, 0.0f));
    engine::Input::SetAxisOverride("Vertical", 1.0f);
    return Outcome::Waiting;
}

// Like the other expectations, looks before it considers due, so a time-out of 0 still gets one
// look.
ScriptPlayer::Outcome ScriptPlayer::PollScene(const ScriptCommand& c, bool due) {
    const std::string active = engine::SceneManager::GetActiveScene().name();
    if (active == c.Text(0)) return Outcome::Done;
    if (!due) return Outcome::Waiting;
    return Fail(c, "expected the scene " + Quote(c.Text(0)) + ", the active scene is " + Quote(active));
}

ScriptPlayer::Outcome ScriptPlayer::PollLog(const ScriptCommand& c, bool due) {
    if (LogSeen(c.Text(0))) return Outcome::Done;
    if (!due) return Outcome::Waiting;
    return Fail(c, "no log line with " + Quote(c.Text(0)));
}

ScriptPlayer::Outcome ScriptPlayer::PollActive(const ScriptCommand& c, bool due) {
    const std::string& path = c.Text(0);
    const bool wanted = c.Active(1);
    GameObject* target = FindByPath(path);
    // A missing object meets neither wish: expecting "false" also needs the object to exist.
    if (target && target->activeInHierarchy() == wanted) return Outcome::Done;
    if (!due) return Outcome::Waiting;
    if (!target) return Fail(c, "no object at " + Quote(path));
    return Fail(c, Quote(path) + (wanted ? " is not active" : " is active"));
}

ScriptPlayer::Outcome ScriptPlayer::PollText(const ScriptCommand& c, bool due) {
    const std::string& path = c.Text(0);
    const std::string& wanted = c.Text(1);
    GameObject* target = FindByPath(path);
    const engine::Text* label = target ? target->GetComponent<engine::Text>() : nullptr;
    // A label that is inactive or disabled does not count, even when its text matches.
    const bool shown = label && target->activeInHierarchy() && label->enabled();
    if (shown && label->text.find(wanted) != std::string::npos) return Outcome::Done;
    if (!due) return Outcome::Waiting;
    // Names the first thing lacking, from the object inwards; the last message reads the label,
    // which the checks before it have shown to exist.
    if (!target) return Fail(c, "no object at " + Quote(path));
    if (!label) return Fail(c, Quote(path) + " has no text label");
    if (!shown) return Fail(c, Quote(path) + " is not shown");
    return Fail(c, Quote(path) + " shows " + Quote(label->text) + ", not " + Quote(wanted));
}

ScriptPlayer::Outcome ScriptPlayer::LoadScene(const ScriptCommand& c) {
    engine::SceneManager::LoadScene(c.Text(0));
    return Outcome::Done;
}

ScriptPlayer::Outcome ScriptPlayer::SetPref(const ScriptCommand& c) {
    const std::string& key = c.Text(0);
    // Argument 1, the type, is not read here: the reader already kept the value in that type, and
    // the alternative it holds picks the setter.
    const ScriptValue& value = c.arguments[2];
    if (const int* whole = std::get_if<int>(&value)) engine::PlayerPrefs::SetInt(key, *whole);
    if (const float* number = std::get_if<float>(&value)) engine::PlayerPrefs::SetFloat(key, *number);
    if (const std::string* text = std::get_if<std::string>(&value)) engine::PlayerPrefs::SetString(key, *text);
    // The store refuses a key or a text that is not UTF-8 and keeps what it held.
    if (!Stored(key, value)) return Fail(c, "the store refused the value (a key or a text that is not UTF-8)");
    // The command's outcome is the file's, so it waits for the write.
    if (!engine::PlayerPrefs::Save() || !engine::PlayerPrefs::Flush())
        return Fail(c, "the preference store could not be saved");
    return Outcome::Done;
}

// The frame shown last is the one the commands before this one led to.
ScriptPlayer::Outcome ScriptPlayer::Screenshot(const ScriptCommand& c) {
    // Calling an empty std::function would throw, so a run without a screenshooter fails here with
    // a message.
    if (!screenshooter_) return Fail(c, "a headless run draws no picture (run with --window)");
    if (!screenshooter_(c.Text(0))) return Fail(c, "cannot write " + Quote(c.Text(0)));
    return Outcome::Done;
}

ScriptPlayer::Outcome ScriptPlayer::Quit(const ScriptCommand&) { return Outcome::Quit; }

}  // namespace hotel
