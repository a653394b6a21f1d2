#pragma once

#include <string>
#include <vector>

#include "Core/Behaviour.h"

namespace engine::testing {

// A target for curves (a float, a bool and a whole-number field) and for calls by name; every
// call is written to the shared journal as "<object>.<call>".
class Lamp : public Behaviour {
public:
    static std::vector<std::string>& Journal();

    float level = 0.0f;
    bool lit = false;
    int count = 0;

    void Flash() { Note("Flash"); }
    void Dim(float amount) { Note("Dim:" + std::to_string(int(amount))); }
    void Say(const std::string& text) { Note("Say:" + text); }

    static void Describe(TypeBuilder<Lamp>& t);

private:
    void Note(const std::string& call);
};

}  // namespace engine::testing
