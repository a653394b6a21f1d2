#pragma once

#include <string>
#include <vector>

namespace engine::testing {

struct ProgramRun {
    int code = -1;
    std::string output;
    // Its processor time, user and system, all threads.
    double cpuSeconds = 0.0;
};

// Where a run's standard output goes: nowhere, or into the error file with its standard error.
enum class StandardOutput { Dropped, WithErrors };

// Runs a program without a shell (its name looked up on PATH unless it holds a '/') and waits for
// it: its standard error is collected in `errorFile` and returned as the output. Code -1 when it
// could not be started or did not exit. `environment` entries ("NAME=value") replace this
// program's own variables of the same name, and an entry "NAME=" leaves one out.
ProgramRun RunProgram(const std::vector<std::string>& args, const std::string& errorFile,
                      const std::vector<std::string>& environment = {},
                      StandardOutput standardOutput = StandardOutput::Dropped);

// The strings as the null-ended array of pointers that exec and posix_spawn take; the pointers
// are good while `strings` is left as it is.
std::vector<char*> ArgumentPointers(std::vector<std::string>& strings);

}  // namespace engine::testing
