#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Animation/AnimatorParameter.h"

namespace engine {

class AnimatorController;
struct AnimatorCondition;
struct AnimatorTransition;

// The live values of an animator's parameters, starting from the controller's defaults. A name
// the controller lacks, or a parameter of another type, is reported once per name and ignored.
class AnimatorParameters {
public:
    AnimatorParameters(const AnimatorController& controller, std::string owner);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // By the parameter's id (ParameterId); an id the controller lacks is reported once.
    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    void SetTrigger(std::string_view name, bool set);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    bool Holds(const AnimatorCondition& condition) const;
    bool HoldAll(const AnimatorTransition& transition) const;
    // Clears the triggers that the transition tested.
    void Consume(const AnimatorTransition& transition);
    // Changes whenever a value does, so an unchanged machine need not test its conditions again.
    uint64_t version() const { return version_; }

private:
    struct Slot {
        bool flag = false;
        float number = 0.0f;
        int whole = 0;
    };

    template <class T>
    void Assign(T& slot, T value);
    // The index of the parameter, or -1 (reported once) when there is none of that type.
    int Find(std::string_view name, AnimatorParameterType type, bool orTrigger = false) const;
    int Find(int id, AnimatorParameterType type, bool orTrigger = false) const;
    bool Fits(int index, AnimatorParameterType type, bool orTrigger) const;
    int Missing(std::string_view shown, AnimatorParameterType type) const;

    const AnimatorController& controller_;
    std::string owner_;
    std::vector<Slot> values_;
    mutable std::set<std::string, std::less<>> reported_;
    uint64_t version_ = 0;
};

}  // namespace engine
