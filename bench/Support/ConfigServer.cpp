/*
 * Runs the configuration server as a python3 child process tied to this one by two pipes. Start
 * reads the port from the child's standard output and builds the address from it; the write end of
 * the child's standard input stays open in input_ for as long as the server should live. Stop
 * closes that end, then signals and reaps the child.
 */
#include "Support/ConfigServer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <vector>

extern char** environ;

namespace bench {
namespace {

void CloseBoth(int (&pipe)[2]) {
    for (int& end : pipe) {
        if (end >= 0) close(end);
        end = -1;
    }
}

}  // namespace

bool ConfigServer::Start(const std::string& logFile, const std::vector<std::string>& options) {
    Stop();
    int input[2] = {-1, -1};
    int output[2] = {-1, -1};
    // Close-on-exec keeps our ends out of child processes; the copies that dup2 makes at 0 and 1
    // lose the flag and reach the server. The -1 entries let CloseBoth skip a pipe that was never
    // opened.
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) {
        CloseBoth(input);
        CloseBoth(output);
        error_ = "no pipe for the configuration server";
        return false;
    }
    // Port 0 lets the system pick a free port, which is why the server has to print the one it
    // got.
    std::vector<std::string> args = {"python3", HOTEL_CONFIG_SERVER, "--port", "0", "--log",
                                     logFile,   "--exit-with-stdin"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    argv.reserve(args.size());
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The server reads our pipe as its standard input and prints its port on the other; its
    // request lines go nowhere, the benchmark's output stays its own.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    // With our copy of the write end closed, a server that dies before printing gives end of file
    // below, not an endless wait.
    close(output[1]);
    input_ = input[1];
    if (spawned != 0) {
        // Stop must find no process to signal or wait for here.
        pid_ = -1;
        close(output[0]);
        error_ = "the configuration server could not be started";
        Stop();
        return false;
    }
    int port = 0;
    if (std::FILE* out = fdopen(output[0], "r")) {
        if (std::fscanf(out, "%d", &port) != 1) port = 0;
        // This closes output[0] as well, since the stream took it over; only a failed fdopen
        // leaves it to be closed by hand.
        std::fclose(out);
    } else {
        close(output[0]);
    }
    if (port <= 0) {
        error_ = "the configuration server did not name its port";
        Stop();
        return false;
    }
    configUrl_ = "http://127.0.0.1:" + std::to_string(port) + "/TovoZudiz1Android/config.php";
    return true;
}

void ConfigServer::Stop() {
    if (input_ >= 0) close(input_);
    input_ = -1;
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

}  // namespace bench
