/*
 * Builds a controller from JSON, checking each value as it is read and turning the names in it
 * into indices. The order matters: parameters are read before layers, because conditions look them
 * up, and within a layer the states come before the default state and the transitions that name
 * them. Anything refused ends the load with an AssetError, so a half-read controller is never
 * returned. A loader registered at start-up connects this to the asset system.
 */
#include "Animation/AnimatorController.h"

#include <algorithm>
#include <climits>

#include "Animation/AssetReader.h"

namespace engine {
namespace {

AnimatorParameterType ReadParameterType(const AssetReader& reader) {
    const std::string& type = reader.Text("type");
    if (type == "bool") return AnimatorParameterType::Bool;
    if (type == "trigger") return AnimatorParameterType::Trigger;
    if (type == "float") return AnimatorParameterType::Float;
    if (type == "int") return AnimatorParameterType::Int;
    // Fail throws, so no value has to be returned after it.
    reader.Member("type").Fail("unknown parameter type \"" + type + "\" (expected bool, trigger, float or int)");
}

// Reads an int and refuses numbers written with a fraction, even 3.0. The range is tested on the
// double, which holds every int exactly, so 2147483648 is reported instead of overflowing in the
// cast.
int ReadWhole(const AssetReader& reader) {
    if (!reader.json().is_number_integer()) reader.Fail("expected a whole number");
    const double value = reader.AsNumber();
    if (value < double(INT_MIN) || value > double(INT_MAX)) reader.Fail("whole number out of range");
    return int(value);
}

AnimatorParameter ReadParameter(const AssetReader& reader) {
    reader.AllowOnly({"name", "type", "default"});
    AnimatorParameter p;
    p.name = reader.Text("name");
    if (p.name.empty()) reader.Member("name").Fail("expected a parameter name");
    p.id = ParameterId(p.name);
    p.type = ReadParameterType(reader);
    // Without a default the struct's own values stand: false, 0.0 or 0, and a trigger starts
    // unset.
    if (!reader.Has("default")) return p;
    const AssetReader value = reader.Member("default");
    switch (p.type) {
        case AnimatorParameterType::Bool:
            p.defaultBool = reader.Flag("default", false);
            break;
        case AnimatorParameterType::Trigger:
            value.Fail("a trigger has no default");
            break;
        case AnimatorParameterType::Float:
            p.defaultFloat = float(value.AsNumber());
            break;
        case AnimatorParameterType::Int:
            p.defaultInt = ReadWhole(value);
            break;
    }
    return p;
}

AnimatorState ReadState(const AssetReader& reader) {
    reader.AllowOnly({"name", "length", "speed", "loop", "curves", "events"});
    AnimatorState state;
    state.name = reader.Text("name");
    // The any-state text is reserved: a transition whose "from" holds it means every state, so a
    // state of that name could not be left by a transition of its own.
    if (state.name.empty() || state.name == AnimatorController::kAnyState) {
        reader.Member("name").Fail("\"" + state.name + "\" cannot name a state");
    }
    state.length = reader.Number("length", 1.0);
    // 0 is refused here, while a speed of 0 is accepted below.
    if (state.length <= 0.0) reader.Member("length").Fail("a state's length must be above 0 seconds");
    state.speed = reader.Number("speed", 1.0);
    if (state.speed < 0.0) reader.Member("speed").Fail("a state's speed must not be below 0");
    state.loop = reader.Flag("loop", false);
    for (const AssetReader& curve : reader.Elements("curves", false))
        state.curves.push_back(PropertyCurve::Read(curve));
    for (const AssetReader& e : reader.Elements("events", false)) {
        AnimationEvent event = AnimationEvent::Read(e);
        // The same event type carries seconds in a timeline, so the range of a state's normalised
        // time is checked here. In a state of length 2 at speed 1, an event at 0.5 lies 1 second
        // in. Both ends, 0 and 1, are allowed.
        if (event.time < 0.0 || event.time > 1.0) e.Member("time").Fail("an event's normalised time lies in 0..1");
        state.events.push_back(std::move(event));
    }
    // Puts events in time order; the stable sort keeps events with equal times in file order.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return state;
}

// The parameter's declared type decides which test the condition may make, so the mode stored here
// fits the value that AnimatorParameters::Holds reads for it.
AnimatorCondition ReadCondition(const AssetReader& reader, const AnimatorController& controller) {
    reader.AllowOnly({"parameter", "equals", "greater", "less"});
    const std::string& name = reader.Text("parameter");
    AnimatorCondition c;
    c.parameter = controller.FindParameter(name);
    if (c.parameter < 0) reader.Member("parameter").Fail("no parameter \"" + name + "\"");
    const int tests = int(reader.Has("equals")) + int(reader.Has("greater")) + int(reader.Has("less"));
    // A range takes two conditions, one "greater" and one "less" on the same parameter; a
    // transition needs all of its conditions to hold.
    if (tests > 1) reader.Fail("a condition makes one test");
    switch (controller.parameters[size_t(c.parameter)].type) {
        case AnimatorParameterType::Bool:
            if (!reader.Has("equals") || tests != 1) reader.Fail("a bool condition needs \"equals\": true or false");
            c.mode = AnimatorConditionMode::BoolEquals;
            c.boolValue = reader.Flag("equals", false);
            break;
        case AnimatorParameterType::Trigger:
            if (tests != 0) reader.Fail("a trigger condition names the trigger alone");
            c.mode = AnimatorConditionMode::TriggerSet;
            break;
        case AnimatorParameterType::Float:
            // With "equals" ruled out and exactly one test present, what remains is "greater" or
            // "less", so the lines below need only ask for "greater".
            if (reader.Has("equals") || tests != 1) reader.Fail(R"(a float condition needs "greater" or "less")");
            c.mode = reader.Has("greater") ? AnimatorConditionMode::FloatGreater : AnimatorConditionMode::FloatLess;
            c.threshold = float(reader.Number(reader.Has("greater") ? "greater" : "less"));
            break;
        case AnimatorParameterType::Int:
            if (!reader.Has("equals") || tests != 1) reader.Fail("an int condition needs \"equals\"");
            c.mode = AnimatorConditionMode::IntEquals;
            c.intValue = ReadWhole(reader.Member("equals"));
            break;
    }
    return c;
}

// Gives the index of a state in this layer only; a transition cannot lead to another layer's
// state. The layer's states must already be filled in.
int ReadStateName(const AssetReader& reader, const char* key, const AnimatorLayer& layer) {
    const std::string& name = reader.Text(key);
    const int index = layer.FindState(name);
    if (index < 0) reader.Member(key).Fail("no state \"" + name + "\" in layer \"" + layer.name + "\"");
    return index;
}

AnimatorTransition ReadTransition(const AssetReader& reader, const AnimatorLayer& layer,
                                  const AnimatorController& controller) {
    reader.AllowOnly({"from", "to", "conditions", "exitTime", "duration"});
    AnimatorTransition t;
    const bool fromAny = reader.Text("from") == AnimatorController::kAnyState;
    t.from = fromAny ? AnimatorTransition::kAnyState : ReadStateName(reader, "from", layer);
    // "Any State" fails as a target, since no state can bear that name.
    t.to = ReadStateName(reader, "to", layer);
    for (const AssetReader& c : reader.Elements("conditions", false))
        t.conditions.push_back(ReadCondition(c, controller));
    if (reader.Has("exitTime")) {
        t.exitTime = reader.Number("exitTime");
        if (*t.exitTime < 0.0) reader.Member("exitTime").Fail("an exit time must not be below 0");
    }
    // An empty condition list counts as holding, so without an exit time such a transition would
    // be open at every update. An exit time of 0 alone is enough to pass.
    if (t.conditions.empty() && !t.exitTime) reader.Fail("a transition needs a condition or an exit time");
    t.duration = reader.Number("duration", 0.0);
    if (t.duration < 0.0) reader.Member("duration").Fail("a duration must not be below 0");
    return t;
}

AnimatorLayer ReadLayer(const AssetReader& reader, const AnimatorController& controller, size_t index) {
    reader.AllowOnly({"name", "defaultState", "states", "transitions"});
    AnimatorLayer layer;
    // Unnamed layers are named by position: the first is "Base Layer", the second "Layer 1".
    layer.name = reader.Text("name", index == 0 ? "Base Layer" : "Layer " + std::to_string(index));
    for (const AssetReader& s : reader.Elements("states", true)) {
        AnimatorState state = ReadState(s);
        // Checked before the state is added, or it would find itself. FindState gives the first
        // match, so a second state of the same name could not be reached by name.
        if (layer.FindState(state.name) >= 0) s.Fail("a second state named \"" + state.name + "\"");
        layer.states.push_back(std::move(state));
    }
    if (layer.states.empty()) reader.Member("states").Fail("a layer needs at least one state");
    // Index 0 is valid because an empty state list was refused above.
    layer.defaultState = reader.Has("defaultState") ? ReadStateName(reader, "defaultState", layer) : 0;
    for (const AssetReader& t : reader.Elements("transitions", false)) {
        layer.transitions.push_back(ReadTransition(t, layer, controller));
    }
    // The order is a priority, since the first transition that holds is taken. A to B, Any State
    // to C, B to A becomes Any State to C, A to B, B to A: the stable partition keeps file order
    // within both groups.
    std::stable_partition(layer.transitions.begin(), layer.transitions.end(),
                          [](const AnimatorTransition& t) { return t.from == AnimatorTransition::kAnyState; });
    return layer;
}

// When ReadFile gives nothing the result is null; content that breaks a rule throws instead.
std::shared_ptr<AnimatorController> LoadControllerAsset(const std::string& name) {
    const std::string path = AssetReader::PathFor("Animators", name);
    const std::optional<Json> json = AssetReader::ReadFile(path);
    return json ? AnimatorController::FromJson(*json, path) : nullptr;
}

// The lambda returns a value only so that it can initialise a constant, which makes the
// registration run during static initialisation.
const bool registered = [] {
    Assets::RegisterLoader<AnimatorController>(LoadControllerAsset);
    return true;
}();

}  // namespace

// Gives the first match or -1. FromJson refuses equal ids, so in a controller it made there is at
// most one match.
int AnimatorController::FindParameter(int id) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].id == id) return int(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) return int(i);
    }
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& json, const std::string& file) {
    const AssetReader reader(json, file);
    reader.AllowOnly({"parameters", "layers"});
    auto controller = std::make_shared<AnimatorController>();
    for (const AssetReader& p : reader.Elements("parameters", false)) {
        AnimatorParameter parameter = ReadParameter(p);
        // The name is tested before the id because equal names also have equal ids, and this
        // message is the clearer one for them.
        if (controller->FindParameter(parameter.name) >= 0)
            p.Fail("a second parameter named \"" + parameter.name + "\"");
        // Two different names can hash to the same 32-bit id. A lookup by id would then reach only
        // the first of them, so the pair is refused.
        if (const int same = controller->FindParameter(parameter.id); same >= 0)
            p.Fail("the parameters \"" + controller->parameters[size_t(same)].name + "\" and \"" + parameter.name +
                   "\" have the same id");
        controller->parameters.push_back(std::move(parameter));
    }
    const std::vector<AssetReader> layers = reader.Elements("layers", true);
    if (layers.empty()) reader.Member("layers").Fail("a controller needs at least one layer");
    // Runs once the parameter list is complete: conditions store indices into it, so it must not
    // be reordered afterwards.
    for (size_t i = 0; i < layers.size(); ++i) controller->layers.push_back(ReadLayer(layers[i], *controller, i));
    return controller;
}

}  // namespace engine
