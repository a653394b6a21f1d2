#include "ConfigServer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

extern char** environ;

namespace game {
namespace {

// End of file ends the line too, so a child that dies before printing yields an empty string.
std::string ReadLine(int fd) {
    std::string line;
    char ch = 0;
    while (read(fd, &ch, 1) == 1 && ch != '\n') line += ch;
    return line;
}

}  // namespace

ConfigServer::ConfigServer(const std::string& replyFile, const std::vector<std::string>& options)
    : log_(replyFile + ".requests") {
    std::ofstream(log_, std::ios::trunc).flush();
    int out[2];
    int in[2];
    if (pipe(out) != 0) return;
    if (pipe(in) != 0) {
        close(out[0]);
        close(out[1]);
        return;
    }
    // The server reads its standard input until it closes: when this process ends, however it
    // ends, the server ends with it.
    stdinWriter_ = in[1];
    fcntl(stdinWriter_, F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addclose(&actions, in[0]);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    std::vector<std::string> args = {"python3",
                                     std::string(HOTEL_TESTS_DIR) + "/../tools/config-server",
                                     "--reply",
                                     replyFile,
                                     "--log",
                                     log_,
                                     "--exit-with-stdin"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    argv.reserve(args.size());
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawnp(&pid_, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(in[0]);
    if (spawned != 0) pid_ = -1;
    const std::string port = pid_ > 0 ? ReadLine(out[0]) : "";
    close(out[0]);
    port_ = port.empty() ? 0 : std::stoi(port);
}

ConfigServer::~ConfigServer() {
    if (stdinWriter_ >= 0) close(stdinWriter_);
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

std::string ConfigServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int ConfigServer::Requests(const std::string& path) const {
    std::ifstream in(log_);
    int count = 0;
    // Only a whole line equal to the path adds 1.
    for (std::string line; std::getline(in, line);) count += line == path;
    return count;
}

}  // namespace game
