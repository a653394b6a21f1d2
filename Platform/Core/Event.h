#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Core/Guard.h"
#include "Core/Ref.h"
#include "Core/Types.h"
#include "Core/Value.h"

namespace engine {

// A listener bound in the scene data: a method by name on a target object or component, called
// with a fixed argument or with the event's own first argument.
struct PersistentCall {
    Ref<Object> target;
    std::string method;
    std::optional<Value> argument;

    void Call(const Value& passed) const;
};

struct ListenerToken {
    uint64_t id = 0;
};

// An event with runtime listeners (added in code) and persistent ones (from the scene data).
// Persistent listeners run first, then runtime listeners in the order they were added; a
// listener added or removed during an invocation takes effect from the next invocation.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    ListenerToken AddListener(Listener listener) {
        runtime_.push_back({++nextId_, std::move(listener)});
        return {nextId_};
    }
    void RemoveListener(ListenerToken token) {
        std::erase_if(runtime_, [&](const Entry& e) { return e.id == token.id; });
    }
    // Removes the runtime listeners; the persistent ones stay.
    void RemoveAllListeners() { runtime_.clear(); }
    size_t runtimeListenerCount() const { return runtime_.size(); }

    void AddPersistent(PersistentCall call) { persistent_.push_back(std::move(call)); }
    const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }
    int GetPersistentEventCount() const { return int(persistent_.size()); }

    void Invoke(Args... args) const {
        const Value passed = FirstAsValue(args...);
        const auto persistent = persistent_;
        for (const PersistentCall& call : persistent) call.Call(passed);
        const auto runtime = runtime_;
        for (const Entry& e : runtime) Guard::Run("event listener", "Invoke", [&] { e.listener(args...); });
    }

private:
    friend struct FieldTraits<Event<Args...>>;
    struct Entry {
        uint64_t id;
        Listener listener;
    };

    static Value FirstAsValue() { return {}; }
    template <class First, class... Rest>
    static Value FirstAsValue(const First& first, const Rest&...) {
        if constexpr (requires { ValueTraitsOf<First>::To(first); }) {
            return ValueTraitsOf<First>::To(first);
        } else {
            return {};
        }
    }

    std::vector<PersistentCall> persistent_;
    std::vector<Entry> runtime_;
    uint64_t nextId_ = 0;
};

// Reads persistent calls; once the file's objects exist, checks that each target has the
// method and that the argument fits.
void ReadPersistentCalls(const Json& j, std::vector<PersistentCall>& out, LoadContext& c);
Json WritePersistentCalls(const std::vector<PersistentCall>& calls, SaveContext& c);

// [{"target": "Root/Object", "type": "Component", "method": "Name", "argument": value}, ...]
template <class... Args>
struct FieldTraits<Event<Args...>> {
    static void Read(const Json& j, Event<Args...>& e, LoadContext& c) { ReadPersistentCalls(j, e.persistent_, c); }
    static Json Write(const Event<Args...>& e, SaveContext& c) { return WritePersistentCalls(e.persistent_, c); }
};

}  // namespace engine
