/*
 * Writes JSON text into a temporary asset folder and loads it back through Assets, checking that
 * broken animator controllers and timelines are refused with an AssetError naming both the file
 * and the place of the fault. The tables pair a text with a fragment of the expected message:
 * Write puts the text on disk under one reused name, then Refusal loads it and hands back the
 * message. A last test covers names that would leave the asset folder and the null result for a
 * file that is absent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Animation/Animator.h"
#include "Animation/AnimatorController.h"
#include "Animation/TimelineAsset.h"
#include "Core/Asset.h"
#include "Core/SerializeContext.h"
#include "EngineTest.h"

namespace engine::testing {
namespace {

class AnimationAssetTest : public EngineTest {
protected:
    void SetUp() override {
        root_ = TempDir("assets");
        BootWith(root_, TempDir("data"));
    }

    // Makes the folder if needed and replaces a file of that name. The stream is a temporary,
    // closed at the end of its statement, so the text is on disk before a test loads it. An empty
    // folder means the asset root itself.
    void Write(const std::string& folder, const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(root_) / folder);
        std::ofstream(std::filesystem::path(root_) / folder / (name + ".json")) << text;
    }

    // Turns the AssetError thrown by a load into its message. An exception of another type is not
    // caught here and fails the test.
    template <class A>
    static std::string Refusal(const std::string& name) {
        // The broken texts share the name "Bad", so an answer kept from an earlier case must not
        // stand in for the file just written.
        Assets::ClearCache();
        try {
            Assets::Load<A>(name);
        } catch (const AssetError& e) {
            return e.what();
        }
        // Reached for a null result as well as for an asset. The text holds none of the expected
        // fragments, so the caller's search fails and prints something readable.
        return "(loaded)";
    }

    // Set before each test body runs. The expected paths are built from it, so it has to be the
    // same text that BootWith receives.
    std::string root_;
};

// One state machine that loads, to build the broken ones from.
std::string Controller(const std::string& parameters, const std::string& states, const std::string& transitions) {
    // Each argument is the inside of a JSON array: elements separated by commas, without the
    // brackets, and empty for an empty array. The default state is fixed to "A", so a text meant
    // to load needs a state of that name.
    return R"({"parameters": [)" + parameters + R"(], "layers": [{"defaultState": "A", "states": [)" + states +
           R"(], "transitions": [)" + transitions + "]}]}";
}

// Both ends of an "A" to "B" transition exist here, which leaves the fault under test as the one
// to be found.
const std::string kStates = R"({"name": "A"}, {"name": "B"})";

TEST_F(AnimationAssetTest, ABrokenControllerIsRefusedNamingTheFileAndTheFault) {
    struct Case {
        std::string text;
        std::string fault;
    };
    // Faults are fragments, searched for anywhere in the message. Indices count from 0: two
    // parameters named "P" put the fault at parameters[1], and keys timed 1 and then 0 put it at
    // keys[1], where time runs backwards.
    const Case cases[] = {
        {"[1, 2]", "Bad.json: expected a JSON object"},
        {R"({"layers": [{"states": [})", "Bad.json: expected a JSON object"},
        {DeeplyNested(100000, R"(, "layers": [])"), "Bad.json: expected a JSON object (nested deeper than 256 levels)"},
        {"{}", "Bad.json: missing \"layers\""},
        {Controller(R"({"name": "P", "type": "text"})", kStates, ""),
         "parameters[0].type: unknown parameter type \"text\""},
        {Controller(R"({"name": "P", "type": "bool"}, {"name": "P", "type": "int"})", kStates, ""),
         "parameters[1]: a second parameter named \"P\""},
        {Controller("", R"({"name": "A", "length": 0})", ""),
         "layers[0].states[0].length: a state's length must be above 0"},
        {Controller("", R"({"name": "A", "lenght": 2})", ""), "layers[0].states[0]: unknown member \"lenght\""},
        {Controller("", R"({"name": "A"}, {"name": "A"})", ""), "a second state named \"A\""},
        {Controller("", kStates, R"({"from": "A", "to": "C", "exitTime": 1})"),
         R"(layers[0].transitions[0].to: no state "C" in layer "Base Layer")"},
        {Controller("", kStates, R"({"from": "A", "to": "B"})"), "a transition needs a condition or an exit time"},
        {Controller("", kStates, R"({"from": "A", "to": "B", "conditions": [{"parameter": "Q"}]})"),
         "conditions[0].parameter: no parameter \"Q\""},
        {Controller(R"({"name": "F", "type": "float"})", kStates,
                    R"({"from": "A", "to": "B", "conditions": [{"parameter": "F", "equals": 1}]})"),
         R"(a float condition needs "greater" or "less")"},
        {Controller(R"({"name": "T", "type": "trigger"})", kStates,
                    R"({"from": "A", "to": "B", "conditions": [{"parameter": "T", "equals": true}]})"),
         "a trigger condition names the trigger alone"},
        {Controller("", R"({"name": "A", "events": [{"time": 2, "method": "Go"}]})", ""),
         "events[0].time: an event's normalised time lies in 0..1"},
        {Controller("", R"({"name": "A", "events": [{"time": 1, "method": "Go", "argument": true}]})", ""),
         "events[0].argument: expected a number or a text"},
        {Controller("", R"({"name": "A", "curves": [{"component": "Nope", "property": "alpha", "keys": [[0, 1]]}]})",
                    ""),
         "curves[0]: no component type \"Nope\""},
        {Controller(
             "", R"({"name": "A", "curves": [{"component": "Animator", "property": "alpha", "keys": [[0, 1]]}]})", ""),
         R"(curves[0]: "Animator" has no field "alpha")"},
        {Controller("", R"({"name": "A", "curves": [{"property": "active", "keys": [[0, 1]]}]})", ""),
         "curves[0].keys[0]: value of another kind than the property's"},
        {Controller(
             "", R"({"name": "A", "curves": [{"property": "localScale", "keys": [[1, [1, 1, 1]], [0, [2, 2, 2]]]}]})",
             ""),
         "curves[0].keys[1]: keys must be in time order"},
    };
    for (const Case& c : cases) {
        // One case asks for 100000 levels of nesting, so the trace is cut to keep a failure
        // readable.
        SCOPED_TRACE(c.text.substr(0, 120));
        Write("Animators", "Bad", c.text);
        const std::string refusal = Refusal<AnimatorController>("Bad");
        // Path and fault are checked apart: a message with the right fault but without the full
        // path fails too.
        EXPECT_NE(refusal.find(root_ + "/Animators/Bad.json"), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(c.fault), std::string::npos) << refusal;
    }
}

TEST_F(AnimationAssetTest, ABrokenTimelineIsRefusedNamingTheFileAndTheFault) {
    struct Case {
        std::string text;
        std::string fault;
    };
    // Times are judged against each other and against the duration: a clip from 1 to 0.5 ends
    // before it starts, and a marker at 3 lies past a duration of 1.
    const Case cases[] = {
        {R"({"tracks": []})", "Bad.json: missing \"duration\""},
        {R"({"duration": 1, "tracks": [{"type": "audio"}]})", "tracks[0].type: unknown track type \"audio\""},
        {R"({"duration": 1, "tracks": [{"type": "activation", "clips": [{"start": 1, "end": 0.5}]}]})",
         "tracks[0].clips[0]: a clip runs from a start not below 0 to an end not before it"},
        {R"({"duration": 1, "tracks": [{"type": "signal", "markers": [{"time": 3, "method": "Go"}]}]})",
         "markers[0].time: a marker lies between 0 and the timeline's duration"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write("Timelines", "Bad", c.text);
        const std::string refusal = Refusal<TimelineAsset>("Bad");
        EXPECT_NE(refusal.find(root_ + "/Timelines/Bad.json"), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(c.fault), std::string::npos) << refusal;
    }
}

TEST_F(AnimationAssetTest, NamesStayInsideTheirFolderAndAMissingFileIsNoAsset) {
    Write("Animators", "Good", Controller("", kStates, ""));
    // Holds the same text as "Good", one folder higher, so refusing "../Outside" has to come from
    // the name and not from a failed lookup.
    Write("", "Outside", Controller("", kStates, ""));
    EXPECT_NE(Assets::Load<AnimatorController>("Good"), nullptr);
    // A valid name without a file gives null and throws nothing, which keeps it apart from a
    // broken file.
    EXPECT_EQ(Assets::Load<AnimatorController>("Missing"), nullptr);
    // These must throw. A null result would come back from Refusal as "(loaded)" and fail the
    // search.
    for (const char* name : {"../Outside", "/etc/passwd", "a\\b", ""}) {
        SCOPED_TRACE(name);
        EXPECT_NE(Refusal<AnimatorController>(name).find("not a valid asset name"), std::string::npos);
    }
}

}  // namespace
}  // namespace engine::testing
