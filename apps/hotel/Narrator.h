#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>

namespace hotel {

// Tells a headless run as it goes, for someone watching it: each scene change, and each line that
// comes up in a subtitle panel or a caption (the host's and the guest's marked as theirs), once
// per showing.
class Narrator {
public:
    explicit Narrator(std::FILE* out) : out_(out) {}

    // After every frame.
    void Observe();

private:
    std::FILE* out_;
    std::string scene_;
    // What each shown label last told, by the label's object.
    std::unordered_map<uint64_t, std::string> told_;
};

}  // namespace hotel
