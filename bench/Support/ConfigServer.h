#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

// The local remote-configuration server (tools/config-server), with its default reply or a run's,
// for a benchmark that reaches a scene as a player with a working network does. It ends with this
// object, or with the benchmark program when that dies first.
class ConfigServer {
public:
    ConfigServer() = default;
    ConfigServer(const ConfigServer&) = delete;
    ConfigServer& operator=(const ConfigServer&) = delete;
    ~ConfigServer() { Stop(); }

    // Starts it, its request log in `logFile` and `options` after the server's own (a run's
    // replies and files); false (the reason in error()) when it did not come up.
    bool Start(const std::string& logFile, const std::vector<std::string>& options = {});
    void Stop();

    // The game's configuration address on it.
    const std::string& configUrl() const { return configUrl_; }
    const std::string& error() const { return error_; }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    std::string configUrl_;
    std::string error_;
};

}  // namespace bench
