/*
 * Starts child processes with posix_spawn, passing argument and environment arrays directly
 * instead of a command line for a shell. RunProgram waits for its child to end and then reads the
 * error file, while VirtualDisplay keeps Xvfb running for as long as the object lives and learns
 * the display number through a pipe.
 */
#include "HotelProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

extern char** environ;

namespace engine::testing {
namespace {

// "PATH=/bin" gives "PATH"; an entry without '=' is returned whole.
std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

std::vector<std::string> Environment(const std::vector<std::string>& changes) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& change : changes) replaced = replaced || NameOf(change) == NameOf(entry);
        if (!replaced) out.push_back(entry);
    }
    // An entry such as "HOME=" has already kept the inherited variable out in the loop above;
    // skipping it here leaves the name unset.
    for (const std::string& change : changes)
        if (change.back() != '=') out.push_back(change);
    return out;
}

// The result points into `strings`, which must outlive the spawn and stay unchanged until then.
// The null at the end is what marks the array's length for the child.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

HotelRun RunProgram(const std::vector<std::string>& argv, const std::string& errorFile,
                    const std::vector<std::string>& environment) {
    std::vector<std::string> args = argv;
    std::vector<std::string> env = Environment(environment);
    std::vector<char*> argp = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    HotelRun run;
    const int spawned = posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code and reports -1, as one that never started does.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errorFile);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

// Xvfb writes the display it took to the descriptor -displayfd names, once it accepts clients.
VirtualDisplay::VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x720x24", "-nolisten", "tcp"};
    std::vector<char*> argp = Pointers(args);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argp.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this end stays open here, a server that dies would not give end of file, and the loop
    // below would sit out its timeout.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return;
    }
    // Kept before the number is known, so the destructor also stops a server that never answered.
    pid_ = pid;
    std::string number;
    // Each byte may take up to 10 seconds. "99" and a newline give ":99"; a timeout or end of file
    // before any digit leaves the display empty.
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    // With a pid of 0, kill would signal the test's own process group.
    if (!pid_) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

}  // namespace engine::testing
