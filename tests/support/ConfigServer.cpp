/*
 * Runs the configuration server as a child process joined by two pipes: one feeds its standard
 * input, the other returns the port it chose. Start empties the log, spawns the child and blocks
 * until the port arrives; Stop ends and reaps it. Requests are counted from the log file the
 * server is told to write, so no further channel is needed.
 */
#include "ConfigServer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>

#include "ProgramRun.h"

extern char** environ;

namespace engine::testing {
namespace {

// Entries of -1 are skipped, so this also serves when the first pipe2 failed and neither pipe was
// made.
void CloseBoth(int (&pipe)[2]) {
    for (int& end : pipe) {
        if (end >= 0) close(end);
        end = -1;
    }
}

// The port the server prints on its first line, or 0.
int ReadPort(int fd) {
    int port = 0;
    // From here the stream owns the descriptor and fclose closes it; only a failed fdopen needs
    // its own close.
    std::FILE* out = fdopen(fd, "r");
    if (!out) {
        close(fd);
        return 0;
    }
    if (std::fscanf(out, "%d", &port) != 1) port = 0;
    std::fclose(out);
    return port;
}

}  // namespace

ConfigServer::ConfigServer(const std::string& replyFile, const std::vector<std::string>& options) {
    std::vector<std::string> all = {"--reply", replyFile};
    all.insert(all.end(), options.begin(), options.end());
    Start(replyFile + ".requests", all);
}

bool ConfigServer::Start(const std::string& logFile, const std::vector<std::string>& options) {
    Stop();
    log_ = logFile;
    std::ofstream(log_, std::ios::trunc).flush();
    int input[2] = {-1, -1};
    int output[2] = {-1, -1};
    // Close-on-exec matters: a child that inherited the write end of its own standard input would
    // never see it close. The dup2 actions below leave descriptors 0 and 1 open across the exec.
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) {
        CloseBoth(input);
        CloseBoth(output);
        error_ = "no pipe for the configuration server";
        return false;
    }
    std::vector<std::string> args = {"python3", HOTEL_CONFIG_SERVER, "--port", "0", "--log", log_, "--exit-with-stdin"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv = ArgumentPointers(args);
    // The server reads our pipe as its standard input and prints its port on the other; what it
    // says of clients that went away goes nowhere, the program's output stays its own.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    // If this copy stayed open, ReadPort would wait forever on a child that died before printing.
    close(output[1]);
    input_ = input[1];
    if (spawned != 0) {
        // A failed spawn leaves the pid unspecified, and Stop must not signal it.
        pid_ = -1;
        close(output[0]);
        error_ = "the configuration server could not be started";
        Stop();
        return false;
    }
    port_ = ReadPort(output[0]);
    if (port_ <= 0) {
        error_ = "the configuration server did not name its port";
        Stop();
        return false;
    }
    return true;
}

void ConfigServer::Stop() {
    port_ = 0;
    if (input_ >= 0) close(input_);
    input_ = -1;
    // Makes a repeated Stop harmless and keeps kill from being given -1, which would signal every
    // process it may reach.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

std::string ConfigServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int ConfigServer::Requests(const std::string& path) const {
    std::ifstream in(log_);
    int count = 0;
    // Whole lines must match: a log of /a, /b, /a counts 2 for /a.
    for (std::string line; std::getline(in, line);) count += line == path;
    return count;
}

}  // namespace engine::testing
