/*
 * Checks how an Event calls its two kinds of listener: persistent ones, which name a method on a
 * target object, and runtime callables. Shared counters or the Recorder journal show who ran, in
 * what order and with which argument.
 */
#include <gtest/gtest.h>

#include "Core/Event.h"
#include "EngineTest.h"
#include "Recorder.h"

namespace engine::testing {
namespace {

class EventTest : public EngineTest {};

TEST_F(EventTest, PersistentListenersRunFirstAndSurviveRemoveAll) {
    auto* r = GameObject::Create("R")->AddComponent<Recorder>();
    // Adding the component has already journalled its own callbacks, so they are cleared away
    // first.
    Recorder::Journal().clear();
    Event<int> changed;
    // Without a stored value the listener receives the argument of Invoke; with one, here 9, it
    // receives that value whatever is invoked.
    changed.AddPersistent({r, "Count", std::nullopt});
    changed.AddPersistent({r, "Count", Value(9)});
    changed.AddListener([](int n) { Recorder::Journal().push_back("runtime:" + std::to_string(n)); });
    changed.Invoke(3);
    EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"R.Count:3", "R.Count:9", "runtime:3"}));
    changed.RemoveAllListeners();
    Recorder::Journal().clear();
    changed.Invoke(4);
    EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"R.Count:4", "R.Count:9"}));
}

TEST_F(EventTest, ListenersRemovedByTokenAndDuringAnInvocationTakeEffectNextTime) {
    Event<> fired;
    int calls = 0;
    // Declared ahead of the first listener, which captures it by reference, and filled in only
    // after that listener is added.
    ListenerToken second;
    fired.AddListener([&] {
        ++calls;
        fired.RemoveListener(second);
    });
    second = fired.AddListener([&] { ++calls; });
    fired.Invoke();
    EXPECT_EQ(calls, 2);
    // The first Invoke counts both listeners although the first removes the second midway. This
    // one counts the first alone, giving 3, and its repeated removal of a spent token changes
    // nothing.
    fired.Invoke();
    EXPECT_EQ(calls, 3);
}

TEST_F(EventTest, ADeadTargetOrAThrowingListenerDoesNotStopTheOthers) {
    auto* r = GameObject::Create("R")->AddComponent<Recorder>();
    Event<> fired;
    fired.AddPersistent({r, "Ping", std::nullopt});
    int calls = 0;
    fired.AddListener([] { throw std::runtime_error("listener failed"); });
    fired.AddListener([&] { ++calls; });
    Object::DestroyImmediate(&r->gameObject());
    fired.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Logged("listener failed"));
}

}  // namespace
}  // namespace engine::testing
