#pragma once

#include <string>

namespace engine {

// Where a share request goes: the system share sheet, the desktop's log, or a recorder.
class ShareSheetBackend {
public:
    virtual ~ShareSheetBackend() = default;
    virtual void Share(const std::string& subject, const std::string& text) = 0;
};

}  // namespace engine
