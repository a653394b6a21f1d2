#pragma once

#include <string>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/System.h"
#include "GameTest.h"
#include "Net/HttpSystem.h"
#include "Time/Time.h"

namespace game {

// A game fixture whose clocks stand still while an HTTP transfer runs, as the runner's do: the
// network is settled before each frame, so a request to the local server takes the frames it
// takes in the game, whatever the machine's load.
class AdsTest : public GameTest {
protected:
    static void Settle() {
        if (auto* http = engine::Systems::Get<engine::HttpSystem>()) http->Settle();
    }
    static void StepSettled(double seconds) {
        const double end = engine::Time::realtimeAsDouble() + seconds;
        while (engine::Time::realtimeAsDouble() < end - 1e-9) {
            Settle();
            Step();
        }
        Settle();
    }
    static size_t CountLogged(const std::string& text) {
        size_t count = 0;
        for (const auto& line : engine::Debug::Captured()) count += line.text.find(text) != std::string::npos;
        return count;
    }
    // Steps until a log line holding `text` appears; the real-time second it appeared, or -1.
    static double StepUntilLogged(const std::string& text, double limit, size_t count = 1) {
        const double end = engine::Time::realtimeAsDouble() + limit;
        while (engine::Time::realtimeAsDouble() < end) {
            if (CountLogged(text) >= count) return engine::Time::realtimeAsDouble();
            Settle();
            Step();
        }
        return CountLogged(text) >= count ? engine::Time::realtimeAsDouble() : -1.0;
    }
    template <class T>
    static T* Make(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
};

}  // namespace game
