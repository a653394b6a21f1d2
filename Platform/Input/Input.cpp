/*
 * Turns queued key changes, pointer movement and axis overrides into input state that holds still
 * for a frame. The backend's key and delta calls only fill queues; BeginFrame applies them, works
 * out the key edges and then eases the axes from the held keys. The getters read the result, so
 * BeginFrame must run once per frame before they are used. Touch counts and axis overrides skip
 * the queues and show at once.
 */
#include "Input/Input.h"

#include <array>
#include <cmath>
#include <vector>

#include "Core/Math.h"

namespace engine {
namespace {

constexpr size_t kKeys = size_t(KeyCode::Count);
// Indexed by the KeyCode value, so the names must stay in the order of the enum.
constexpr const char* kNames[kKeys] = {"None",      "E",         "Space",      "LeftShift", "Escape", "M",
                                       "U",         "W",         "A",          "S",         "D",      "UpArrow",
                                       "DownArrow", "LeftArrow", "RightArrow", "Return"};
constexpr float kSensitivity = 3.0f;
constexpr float kGravity = 3.0f;

struct Axis {
    KeyCode negative[2];
    KeyCode positive[2];
    float value = 0.0f;
    // While set, this hides the keys from both axis getters. Easing goes on underneath, so
    // clearing it returns to a value that already follows the keys.
    std::optional<float> override;
};

struct InputState {
    std::array<bool, kKeys> held{};
    std::array<bool, kKeys> down{};
    std::array<bool, kKeys> up{};
    std::vector<std::pair<KeyCode, bool>> queue;
    Axis horizontal{{KeyCode::A, KeyCode::LeftArrow}, {KeyCode::D, KeyCode::RightArrow}, 0.0f, std::nullopt};
    Axis vertical{{KeyCode::S, KeyCode::DownArrow}, {KeyCode::W, KeyCode::UpArrow}, 0.0f, std::nullopt};
    int touches = 0;
    Vector2 mouseDelta{0.0f};
    Vector2 queuedMouseDelta{0.0f};
    Vector2 lookDelta{0.0f};
    Vector2 queuedLookDelta{0.0f};
};

InputState& State() {
    static InputState state;
    return state;
}

Axis* FindAxis(std::string_view name) {
    if (name == "Horizontal") return &State().horizontal;
    if (name == "Vertical") return &State().vertical;
    return nullptr;
}

float RawOf(const Axis& axis) {
    const auto& held = State().held;
    const bool negative = held[size_t(axis.negative[0])] || held[size_t(axis.negative[1])];
    const bool positive = held[size_t(axis.positive[0])] || held[size_t(axis.positive[1])];
    // Opposite keys held together cancel to 0; two keys for the same direction still count as 1.
    return float(positive) - float(negative);
}

// Moves the value by at most 3 * dt. With dt 0.1 and D held, it goes 0.3, 0.6, 0.9 and then stops
// at 1; after release it falls back at the same rate.
void Ease(Axis& axis, float dt) {
    const float target = RawOf(axis);
    if (target == 0.0f) {
        axis.value = math::MoveTowards(axis.value, 0.0f, kGravity * dt);
        return;
    }
    // Reversing from 0.6 to the left drops the value to 0 first, so with dt 0.1 this frame ends at
    // -0.3 and not at 0.3.
    if (axis.value != 0.0f && std::signbit(axis.value) != std::signbit(target)) axis.value = 0.0f;
    axis.value = math::MoveTowards(axis.value, target, kSensitivity * dt);
}

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // Starts past index 0, so the text "None" yields no key.
    for (size_t i = 1; i < kKeys; ++i) {
        if (name == kNames[i]) return KeyCode(i);
    }
    return std::nullopt;
}

const char* KeyCodeName(KeyCode key) { return kNames[size_t(key)]; }

bool Input::GetKey(KeyCode key) { return State().held[size_t(key)]; }
bool Input::GetKeyDown(KeyCode key) { return State().down[size_t(key)]; }
bool Input::GetKeyUp(KeyCode key) { return State().up[size_t(key)]; }

bool Input::anyKey() {
    for (bool h : State().held) {
        if (h) return true;
    }
    return false;
}

bool Input::anyKeyDown() {
    for (bool d : State().down) {
        if (d) return true;
    }
    return false;
}

float Input::GetAxis(std::string_view name) {
    if (name == "Mouse X") return State().mouseDelta.x;
    if (name == "Mouse Y") return State().mouseDelta.y;
    const Axis* axis = FindAxis(name);
    if (!axis) return 0.0f;
    return axis->override ? *axis->override : axis->value;
}

float Input::GetAxisRaw(std::string_view name) {
    // The mouse axes are not looked up here, so their names give 0 like any unknown name.
    const Axis* axis = FindAxis(name);
    if (!axis) return 0.0f;
    return axis->override ? *axis->override : RawOf(*axis);
}

int Input::touchCount() { return State().touches; }

Vector2 Input::mouseDelta() { return State().mouseDelta; }

void Input::QueueMouseDelta(Vector2 delta) { State().queuedMouseDelta += delta; }

Vector2 Input::lookDelta() { return State().lookDelta; }

void Input::QueueLookDelta(Vector2 delta) { State().queuedLookDelta += delta; }

void Input::QueueKey(KeyCode key, bool down) {
    // Neither value is a real key, and Count would index one past the end of the state arrays.
    if (key == KeyCode::None || key == KeyCode::Count) return;
    State().queue.emplace_back(key, down);
}

void Input::SetTouchCount(int count) { State().touches = count < 0 ? 0 : count; }

void Input::SetAxisOverride(std::string_view name, std::optional<float> value) {
    if (Axis* axis = FindAxis(name)) axis->override = value;
}

void Input::BeginFrame(float unscaledDeltaTime) {
    InputState& s = State();
    s.down.fill(false);
    s.up.fill(false);
    // A key released in the frame it was pressed stays down for this frame and goes up next frame.
    std::vector<std::pair<KeyCode, bool>> deferred;
    for (auto [key, isDown] : s.queue) {
        const auto k = size_t(key);
        // Only real changes count: a repeated press of a held key, or the release of a key that is
        // up, alters nothing. A held key released and pressed again within one frame reports both
        // up and down.
        if (isDown && !s.held[k]) {
            s.held[k] = true;
            s.down[k] = true;
        } else if (!isDown && s.held[k]) {
            if (s.down[k]) {
                deferred.emplace_back(key, false);
                continue;
            }
            s.held[k] = false;
            s.up[k] = true;
        }
    }
    s.queue = std::move(deferred);
    // Movement queued since the last frame is summed, shown for this frame and cleared, so no
    // movement counts twice.
    s.mouseDelta = s.queuedMouseDelta;
    s.queuedMouseDelta = Vector2(0.0f);
    s.lookDelta = s.queuedLookDelta;
    s.queuedLookDelta = Vector2(0.0f);
    // Runs after the queue so that the axes respond to this frame's keys.
    Ease(s.horizontal, unscaledDeltaTime);
    Ease(s.vertical, unscaledDeltaTime);
}

void Input::Reset() { State() = InputState(); }

}  // namespace engine
