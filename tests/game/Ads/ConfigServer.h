#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace game {

// The local configuration server (tools/config-server) in a child process on a free port of
// 127.0.0.1, killed when this object goes. It serves `replyFile`, read again at every request,
// and the pictures under /pictures/.
class ConfigServer {
public:
    ConfigServer(const std::string& replyFile, const std::vector<std::string>& options = {});
    ~ConfigServer();
    ConfigServer(const ConfigServer&) = delete;
    ConfigServer& operator=(const ConfigServer&) = delete;

    bool running() const { return port_ != 0; }
    std::string Url(const std::string& path) const;
    std::string ConfigUrl() const { return Url("/TovoZudiz1Android/config.php"); }
    // Requests of the configuration path, or of `path`, served so far.
    int ConfigRequests() const { return Requests("/TovoZudiz1Android/config.php"); }
    int Requests(const std::string& path) const;

private:
    std::string log_;
    int stdinWriter_ = -1;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace game
