#pragma once

#include <curl/curl.h>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Core/System.h"
#include "Net/HttpRequest.h"
#include "Net/HttpTransfer.h"

namespace engine {

// Runs every HTTP transfer of the run on the main thread: libcurl's multi interface is pumped
// once a frame, after routines, and finished requests complete there. A request never completes
// in the frame that started it. A run that ends leaves its unfinished requests unfinished.
class HttpSystem : public System {
public:
    HttpSystem();
    ~HttpSystem() override;
    HttpSystem(const HttpSystem&) = delete;
    HttpSystem& operator=(const HttpSystem&) = delete;

    void Start(std::shared_ptr<HttpRequest> request);
    void OnAfterRoutines() override;

private:
    using Ended = std::pair<std::unique_ptr<HttpTransfer>, CURLcode>;

    void EnsureStarted();
    void CollectEnded();
    void CompleteEnded();

    bool started_ = false;
    CURLM* multi_ = nullptr;
    std::unordered_map<CURL*, std::unique_ptr<HttpTransfer>> running_;
    // Transfers that ended and wait for a frame later than the one that started them.
    std::vector<Ended> ended_;
};

}  // namespace engine
