#pragma once

#include <string>
#include <vector>

namespace engine::testing {

struct ProgramRun {
    int code = -1;
    std::string output;
};

// Runs a program without a shell and waits for it: its standard error is collected in
// `errorFile` and returned as the output, its standard output is dropped. Code -1 when it could
// not be started or did not exit.
ProgramRun RunProgram(const std::vector<std::string>& args, const std::string& errorFile);

}  // namespace engine::testing
