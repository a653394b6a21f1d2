/*
 * Holds the current values of a controller's parameters, one slot per parameter at the same index
 * as in the controller's list. Setters and getters find the slot by name or id and check the type,
 * while conditions carry the index and go to it directly. Every write after construction passes
 * through Assign, which counts real changes in a version, so that a layer can tell whether its
 * transitions need testing again.
 */
#include "Animation/AnimatorParameters.h"

#include "Animation/AnimatorController.h"
#include "Core/Log.h"

namespace engine {
namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
    }
    return "?";
}

}  // namespace

// Each slot has a field for every kind of value, and the parameter's type decides which one is
// used. Bools and triggers share the flag.
AnimatorParameters::AnimatorParameters(const AnimatorController& controller, std::string owner)
    : controller_(controller), owner_(std::move(owner)) {
    for (const AnimatorParameter& p : controller.parameters)
        values_.push_back({p.defaultBool, p.defaultFloat, p.defaultInt});
}

// The quoted name serves both as the text of the warning and as the key that keeps it from
// repeating.
int AnimatorParameters::Find(std::string_view name, AnimatorParameterType type, bool orTrigger) const {
    const int index = controller_.FindParameter(name);
    if (Fits(index, type, orTrigger)) return index;
    return Missing(std::string(1, '"').append(name).append(1, '"'), type);
}

int AnimatorParameters::Find(int id, AnimatorParameterType type, bool orTrigger) const {
    const int index = controller_.FindParameter(id);
    if (Fits(index, type, orTrigger)) return index;
    return Missing("with the id " + std::to_string(id), type);
}

// With `orTrigger`, a bool call also accepts a trigger: SetBool works on a trigger, but SetTrigger
// on a bool counts as missing.
bool AnimatorParameters::Fits(int index, AnimatorParameterType type, bool orTrigger) const {
    if (index < 0) return false;
    const AnimatorParameterType actual = controller_.parameters[size_t(index)].type;
    return actual == type || (orTrigger && actual == AnimatorParameterType::Trigger);
}

// No parameter of the type for what was asked: -1, reported once.
int AnimatorParameters::Missing(std::string_view shown, AnimatorParameterType type) const {
    // The key is the shown text without the type, so asking for "Speed" as a bool and then as an
    // int warns once, with "bool". A lookup by id has its own text and can warn separately.
    if (reported_.insert(std::string(shown)).second) {
        Debug::LogWarning("Animator on \"" + owner_ + "\": controller \"" + controller_.name + "\" has no " +
                          TypeName(type) + " parameter " + std::string(shown));
    }
    return -1;
}

// Writing the value already held leaves the version alone, so code that sets the same bool every
// frame does not make a resting layer search its transitions again.
template <class T>
void AnimatorParameters::Assign(T& slot, T value) {
    if (slot == value) return;
    slot = value;
    ++version_;
}

void AnimatorParameters::SetBool(std::string_view name, bool value) {
    if (const int i = Find(name, AnimatorParameterType::Bool, true); i >= 0) Assign(values_[size_t(i)].flag, value);
}

bool AnimatorParameters::GetBool(std::string_view name) const {
    const int i = Find(name, AnimatorParameterType::Bool, true);
    return i >= 0 && values_[size_t(i)].flag;
}

void AnimatorParameters::SetBool(int id, bool value) {
    if (const int i = Find(id, AnimatorParameterType::Bool, true); i >= 0) Assign(values_[size_t(i)].flag, value);
}

bool AnimatorParameters::GetBool(int id) const {
    const int i = Find(id, AnimatorParameterType::Bool, true);
    return i >= 0 && values_[size_t(i)].flag;
}

// A trigger is a flag and not a count: setting it twice before a transition consumes it has the
// effect of setting it once.
void AnimatorParameters::SetTrigger(std::string_view name, bool set) {
    if (const int i = Find(name, AnimatorParameterType::Trigger); i >= 0) Assign(values_[size_t(i)].flag, set);
}

void AnimatorParameters::SetFloat(std::string_view name, float value) {
    if (const int i = Find(name, AnimatorParameterType::Float); i >= 0) Assign(values_[size_t(i)].number, value);
}

// Types are not converted: asking for an int parameter here warns and gives 0.
float AnimatorParameters::GetFloat(std::string_view name) const {
    const int i = Find(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[size_t(i)].number : 0.0f;
}

void AnimatorParameters::SetInteger(std::string_view name, int value) {
    if (const int i = Find(name, AnimatorParameterType::Int); i >= 0) Assign(values_[size_t(i)].whole, value);
}

int AnimatorParameters::GetInteger(std::string_view name) const {
    const int i = Find(name, AnimatorParameterType::Int);
    return i >= 0 ? values_[size_t(i)].whole : 0;
}

// The index is used unchecked; ReadCondition has refused names that match no parameter. Both float
// tests are strict, so a value of 0.5 against a threshold of 0.5 is neither greater nor less.
bool AnimatorParameters::Holds(const AnimatorCondition& c) const {
    const Slot& v = values_[size_t(c.parameter)];
    switch (c.mode) {
        case AnimatorConditionMode::BoolEquals:
            return v.flag == c.boolValue;
        case AnimatorConditionMode::TriggerSet:
            return v.flag;
        case AnimatorConditionMode::FloatGreater:
            return v.number > c.threshold;
        case AnimatorConditionMode::FloatLess:
            return v.number < c.threshold;
        case AnimatorConditionMode::IntEquals:
            return v.whole == c.intValue;
    }
    return false;
}

// True for an empty list, which leaves the decision to the exit time. Testing clears nothing, so a
// trigger stays set when another condition of the transition fails.
bool AnimatorParameters::HoldAll(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& c : transition.conditions) {
        if (!Holds(c)) return false;
    }
    return true;
}

// Clears only the triggers this transition tests; bools and numbers keep their values. Going
// through Assign moves the version, so transitions that test the same trigger are searched again
// with it unset.
void AnimatorParameters::Consume(const AnimatorTransition& transition) {
    for (const AnimatorCondition& c : transition.conditions) {
        if (c.mode == AnimatorConditionMode::TriggerSet) Assign(values_[size_t(c.parameter)].flag, false);
    }
}

}  // namespace engine
