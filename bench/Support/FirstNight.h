#pragma once

#include <string>

#include "ConfigServer.h"

namespace bench {

// The first night, reached as a player with a working network reaches it: the remote
// configuration is fetched once, from a local configuration server, and the featured apps'
// pictures with it, while the first scene and the main menu run. The guest stands at the spawn;
// the reception waits for E. The night has run past its first ad break (due 30 s after the load
// at the reply's interval, over 7 s later), so each thing a night does now and then has happened
// once and what it keeps has reached its size. (Without a network the game asks again every ten
// seconds, which is a request's work, not a steady frame's.)
class FirstNight {
public:
    FirstNight();
    ~FirstNight();
    FirstNight(const FirstNight&) = delete;
    FirstNight& operator=(const FirstNight&) = delete;

    // Empty when the night was reached; else why not.
    const std::string& error() const { return server_.error(); }

    // Steps the engine, giving the network the time it needs between frames as a headless run
    // does, so the simulated clock does not leave a transfer in flight into the night.
    static void Run(double seconds);

    // One frame of the guest walking to and fro through the lobby as a player holding the stick
    // does, from the spawn towards the reception and back, clear of the desk's volume and the
    // front door's: half a second each way.
    void StepWalking();

private:
    engine::testing::ConfigServer server_;
    std::string data_;
    int walked_ = 0;
};

}  // namespace bench
