#pragma once

#include "Services/ShareSheetBackend.h"

namespace engine {

// A desktop has no share sheet: the subject and text go to the engine log for the player to copy.
class DesktopShareSheet final : public ShareSheetBackend {
public:
    void Share(const std::string& subject, const std::string& text) override;
};

}  // namespace engine
