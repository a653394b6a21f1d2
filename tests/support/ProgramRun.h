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
// not be started or did not exit. `environment` entries ("NAME=value") replace the test's own
// variables of the same name, and an entry "NAME=" leaves one out.
ProgramRun RunProgram(const std::vector<std::string>& args, const std::string& errorFile,
                      const std::vector<std::string>& environment = {});

}  // namespace engine::testing
