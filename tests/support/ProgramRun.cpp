/*
 * Runs a program to its end and reports its exit code, output and processor time. RunProgram
 * builds the argument and environment arrays, redirects output through spawn actions, waits for
 * the child, then reads the error file back. The strings behind both pointer arrays must outlive
 * the spawn call, which is why they are held in locals.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

extern char** environ;

namespace engine::testing {
namespace {

// An entry without '=' is returned whole.
std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

std::vector<std::string> Environment(const std::vector<std::string>& changes) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        bool replaced = false;
        for (const std::string& change : changes) replaced = replaced || NameOf(change) == NameOf(*e);
        if (!replaced) out.emplace_back(*e);
    }
    // Entries ending in '=' have already removed the inherited variable and are not added: A=1,
    // B=2 changed by "A=", "B=3" leaves just B=3. An entry must not be empty, since back() needs a
    // character.
    for (const std::string& change : changes)
        if (change.back() != '=') out.push_back(change);
    return out;
}

double Seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; }

}  // namespace

std::vector<char*> ArgumentPointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    out.reserve(strings.size() + 1);
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

ProgramRun RunProgram(const std::vector<std::string>& args, const std::string& errorFile,
                      const std::vector<std::string>& environment, StandardOutput standardOutput) {
    std::vector<std::string> all = args;
    std::vector<char*> argv = ArgumentPointers(all);
    std::vector<std::string> variables = Environment(environment);
    std::vector<char*> envp = ArgumentPointers(variables);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Must precede the dup2 below, which copies this descriptor; sharing one file offset keeps the
    // two streams from overwriting each other.
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (standardOutput == StandardOutput::WithErrors)
        posix_spawn_file_actions_adddup2(&actions, 2, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ProgramRun run;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return run;
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this child alone, not the sum over all children.
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    // A child ended by a signal gives -1, yet its time and output are still filled in.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    std::ifstream in(errorFile);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

}  // namespace engine::testing
