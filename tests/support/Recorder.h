#pragma once

#include <string>
#include <vector>

#include "Core/Behaviour.h"

namespace engine::testing {

// Writes "<object>.<callback>" into one shared journal on every callback, so tests assert order.
class Recorder : public Behaviour {
public:
    static std::vector<std::string>& Journal();

    // Compared with the whole callback text, arguments included: Count(3) throws for "Count:3",
    // not for "Count".
    std::string throwIn;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Ping() { Note("Ping"); }
    void Say(const std::string& text) { Note("Say:" + text); }
    void Count(int n) { Note("Count:" + std::to_string(n)); }

    static void Describe(TypeBuilder<Recorder>& t);

private:
    void Note(const std::string& callback);
};

}  // namespace engine::testing
