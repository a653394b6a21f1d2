#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace engine::testing {

// A closed port on this machine: nothing listens on port 1, so the game's configuration asked
// there fails at once. Every test and benchmark that runs no server of its own points the game
// here, so none reaches the network (nor waits for a name to resolve).
inline constexpr const char* kClosedConfigUrl = "http://127.0.0.1:1/TovoZudiz1Android/config.php";

// The local configuration server (tools/config-server) in a child process on a free port of
// 127.0.0.1, for a test or a benchmark that reaches the game's remote configuration as a player
// with a working network does. It ends with this object, or with this program when that dies
// first: it reads its standard input from us and leaves when that closes.
class ConfigServer {
public:
    ConfigServer() = default;
    // Started at once, serving `replyFile` (read again at every request), its request log beside
    // it; running() says whether it came up.
    explicit ConfigServer(const std::string& replyFile, const std::vector<std::string>& options = {});
    ConfigServer(const ConfigServer&) = delete;
    ConfigServer& operator=(const ConfigServer&) = delete;
    ~ConfigServer() { Stop(); }

    // Starts it, its request log in `logFile` (emptied first) and `options` after the server's
    // own (another reply, a failing configuration path); false, the reason in error(), when it
    // did not come up.
    bool Start(const std::string& logFile, const std::vector<std::string>& options = {});
    void Stop();

    bool running() const { return port_ != 0; }
    const std::string& error() const { return error_; }
    std::string Url(const std::string& path) const;
    // The game's configuration address on it.
    std::string ConfigUrl() const { return Url(kConfigPath); }
    // Requests of the configuration path, or of `path`, served so far.
    int ConfigRequests() const { return Requests(kConfigPath); }
    int Requests(const std::string& path) const;

private:
    static constexpr const char* kConfigPath = "/TovoZudiz1Android/config.php";

    pid_t pid_ = -1;
    int input_ = -1;
    int port_ = 0;
    std::string log_;
    std::string error_;
};

}  // namespace engine::testing
