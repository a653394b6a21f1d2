#pragma once

#include <array>
#include <string>

#include "Core/Behaviour.h"

namespace game {

// Holds the texts of the reminders the game would schedule; it lives across scene loads and
// schedules nothing.
class NotificationManager : public engine::Behaviour {
public:
    std::array<std::string, 5> titles{"Welcome Back!", "Bromm Misses You!", "Come Play Again!", "Let's have some fun!",
                                      "Dare to Enter?"};
    std::array<std::string, 5> messages{
        "We missed you! Come back and play.", "Strange noises echo through the halls. Will you investigate?",
        "Another guest has vanished... you\u2019re next if you\u2019re not careful.",
        "The lights are flickering again...time is running out.", "Adventure awaits! Jump back in!"};

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void ScheduleNotification() {}

    static void Describe(engine::TypeBuilder<NotificationManager>& t);
};

}  // namespace game
