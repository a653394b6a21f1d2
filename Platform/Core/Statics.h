#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "Core/Ref.h"

namespace engine {

// Static state of the runtime and the game is "as when the program starts" at every boot:
// each class with static members registers how to reset them, and Engine::Boot runs them all.
class Statics {
public:
    static bool Register(std::function<void()> reset);
    static void ResetAll();
};

// A static field that registers its own reset to the value it was declared with, so a flag added
// to a class can never be forgotten in a reset list:
//     static inline engine::Static<bool> DoorIsLocked{true};
// It reads as its value and assigns like one, so callers keep writing `Door1Manager::DoorIsLocked = false`.
template <typename T>
class Static {
public:
    Static(T initial) : value_(initial), initial_(std::move(initial)) {
        Statics::Register([this] { value_ = initial_; });
    }
    Static(const Static&) = delete;
    Static& operator=(const Static& other) { return *this = other.value_; }

    Static& operator=(const T& value) {
        value_ = value;
        return *this;
    }
    operator const T&() const { return value_; }
    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }
    decltype(auto) operator[](std::size_t i) { return value_[i]; }
    decltype(auto) operator[](std::size_t i) const { return value_[i]; }

    Static& operator+=(const T& v) {
        value_ += v;
        return *this;
    }
    Static& operator-=(const T& v) {
        value_ -= v;
        return *this;
    }
    Static& operator++() {
        ++value_;
        return *this;
    }
    Static& operator--() {
        --value_;
        return *this;
    }
    T operator++(int) { return value_++; }
    T operator--(int) { return value_--; }

private:
    T value_;
    T initial_;
};

// A static handle, null at every boot: the handle's own interface (truth value, TryGet, ->).
//     static inline engine::Static<engine::Ref<AudioManager>> Instance;
template <typename U>
class Static<Ref<U>> : public Ref<U> {
public:
    Static() {
        Statics::Register([this] { Ref<U>::operator=(nullptr); });
    }
    Static(const Static&) = delete;
    Static& operator=(const Static& other) { return *this = static_cast<const Ref<U>&>(other); }
    Static& operator=(const Ref<U>& value) {
        Ref<U>::operator=(value);
        return *this;
    }
};

#define ENGINE_STATIC_RESET(...)                                                     \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engineStaticReset_, __LINE__) = \
        ::engine::Statics::Register(__VA_ARGS__)

#ifndef ENGINE_CONCAT
#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
#endif

}  // namespace engine
