/*
 * Supplies components for scene tests: some hold fields to be filled from scene files, and one
 * lets a test act from inside a lifecycle callback. Each type's static Describe hands names and
 * member pointers to a TypeBuilder, which is how data reaches the members. Meddler instead passes
 * its callbacks through Run, which journals them and uses up a matching hook.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/Behaviour.h"
#include "Core/Event.h"
#include "Core/Types.h"
#include "Recorder.h"
#include "Scenes/Template.h"

namespace engine::testing {

class Pointer : public Behaviour {
public:
    Ref<GameObject> target;
    static void Describe(TypeBuilder<Pointer>& t) { t.Field("target", &Pointer::target); }
};

struct SpokenLine {
    bool speaker = false;
    std::string text;
    // A plain struct with its own Describe can be nested, so FieldKinds holds it both as a list
    // element and as a single value.
    static void Describe(TypeBuilder<SpokenLine>& t) {
        t.Field("speaker", &SpokenLine::speaker);
        t.Field("text", &SpokenLine::text);
    }
};

enum class Mode { Off, Slow, Fast };

// One field of every kind a scene file can hold.
class FieldKinds : public Behaviour {
public:
    bool flag = false;
    int count = 0;
    float ratio = 0.0f;
    std::string label;
    Vector2 offset{0.0f};
    Vector3 point{0.0f};
    Color tint{0.0f};
    Quaternion turn{1, 0, 0, 0};
    Mode mode = Mode::Off;
    std::vector<int> numbers;
    std::vector<SpokenLine> lines;
    SpokenLine first;
    Ref<GameObject> other;
    Ref<Recorder> recorder;
    Ref<Transform> place;
    std::shared_ptr<Template> widget;
    Event<> clicked;
    Event<int> changed;

    // The strings are the names used in scene files, and error messages quote them too. Renaming
    // one means changing the files that use it.
    static void Describe(TypeBuilder<FieldKinds>& t) {
        t.Field("flag", &FieldKinds::flag);
        t.Field("count", &FieldKinds::count);
        t.Field("ratio", &FieldKinds::ratio);
        t.Field("label", &FieldKinds::label);
        t.Field("offset", &FieldKinds::offset);
        t.Field("point", &FieldKinds::point);
        t.Field("tint", &FieldKinds::tint);
        t.Field("turn", &FieldKinds::turn);
        t.Field("mode", &FieldKinds::mode);
        t.Field("numbers", &FieldKinds::numbers);
        t.Field("lines", &FieldKinds::lines);
        t.Field("first", &FieldKinds::first);
        t.Field("other", &FieldKinds::other);
        t.Field("recorder", &FieldKinds::recorder);
        t.Field("place", &FieldKinds::place);
        t.Field("widget", &FieldKinds::widget);
        t.Field("clicked", &FieldKinds::clicked);
        t.Field("changed", &FieldKinds::changed);
    }
};

// Runs a test's hook once from the callback it is set for, for fixtures that destroy objects or
// load scenes from inside callbacks.
class Meddler : public Behaviour {
public:
    // One map serves all Meddlers, keyed by callback name such as "Awake", so the first instance
    // to reach that callback takes the hook. The map is static: a hook that is never reached stays
    // set for later tests in the same process.
    static std::map<std::string, std::function<void(Meddler&)>>& Hooks();

    Vector2 aimed{0.0f};

    void Awake() override { Run("Awake"); }
    void OnEnable() override { Run("OnEnable"); }
    void Start() override { Run("Start"); }
    void OnDestroy() override { Run("OnDestroy"); }
    void Aim(Vector2 at) { aimed = at; }

    // Aim is registered as a method and aimed is not a field, so a test can read aimed to see
    // which argument a call delivered.
    static void Describe(TypeBuilder<Meddler>& t) { t.Method("Aim", &Meddler::Aim); }

private:
    void Run(const std::string& callback);
};

}  // namespace engine::testing
