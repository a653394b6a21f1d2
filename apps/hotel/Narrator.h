#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Core/Ref.h"
#include "UI/Text.h"

namespace hotel {

// Tells a headless run as it goes, for someone watching it: each scene change, and each line that
// comes up in a subtitle panel or a caption (the host's and the guest's marked as theirs), once
// per showing. It watches the spoken labels only, and looks for them again only when a label is
// enabled or disabled somewhere or an object gets another parent.
class Narrator {
public:
    explicit Narrator(std::FILE* out) : out_(out) {}

    // After every frame.
    void Observe();

private:
    struct Watched {
        engine::Ref<engine::Text> label;
        uint64_t id = 0;
        std::string speaker;
        // What it last told while shown; empty while it shows nothing.
        std::string told;
    };

    void Rewatch();

    std::FILE* out_;
    std::string scene_;
    std::vector<Watched> watched_;
    std::vector<Watched> rewatched_;
    std::vector<engine::Text*> enabled_;
    bool watching_ = false;
    uint64_t watchedRevision_ = 0;
    uint64_t watchedHierarchy_ = 0;
};

}  // namespace hotel
