#pragma once

#include <string>
#include <vector>

#include "Services/ShareSheetBackend.h"

namespace engine {

// Shows nothing and keeps every request, in order, for tests and tools.
class HeadlessShareSheet final : public ShareSheetBackend {
public:
    struct Request {
        std::string subject;
        std::string text;
    };

    void Share(const std::string& subject, const std::string& text) override;
    const std::vector<Request>& requests() const { return requests_; }

private:
    std::vector<Request> requests_;
};

}  // namespace engine
