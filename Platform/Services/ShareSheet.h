#pragma once

#include <memory>
#include <string>

#include "Services/HeadlessShareSheet.h"
#include "Services/ShareSheetBackend.h"

namespace engine {

// The system share sheet. Every boot picks the headless backend for a run on the simulated
// clock and the desktop one otherwise; a device backend can replace either.
class ShareSheet {
public:
    static void Share(const std::string& subject, const std::string& text);
    static void SetBackend(std::unique_ptr<ShareSheetBackend> backend);
    // The headless backend when it is the one in use, else null.
    static HeadlessShareSheet* headless();
};

}  // namespace engine
