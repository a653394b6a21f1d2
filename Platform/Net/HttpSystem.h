#pragma once

#include <curl/curl.h>

#include <future>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Core/System.h"
#include "Net/CurlLibrary.h"
#include "Net/HttpRequest.h"
#include "Net/HttpTransfer.h"

namespace engine {

// Runs every HTTP transfer of the run on the main thread: libcurl's multi interface is pumped
// once a frame, after routines, and finished requests complete there. A body that takes long to
// process (a picture to decode) is processed on a worker thread and completes in a later frame.
// A request never completes in the frame that started it. A run that ends leaves its unfinished
// requests unfinished (it waits for the processing already begun).
class HttpSystem : public System {
public:
    HttpSystem();
    ~HttpSystem() override;
    HttpSystem(const HttpSystem&) = delete;
    HttpSystem& operator=(const HttpSystem&) = delete;

    void Start(std::shared_ptr<HttpRequest> request);
    void OnAfterRoutines() override;
    // Between frames of the simulated clock (the runner's, a test's): drives every transfer in
    // flight to its end (each is bounded by its own time-out) and waits for the bodies being
    // processed, so the game's clocks stand still while the network works and a run is the same
    // whatever the machine's load. Nothing completes here: what ended completes in the next
    // frame, after routines, as in a frame of the wall clock.
    void Settle();

private:
    using Ended = std::pair<std::unique_ptr<HttpTransfer>, CURLcode>;

    struct Processing {
        std::shared_ptr<HttpRequest> request;
        std::future<void> done;
    };

    void EnsureStarted();
    // Adds a transfer set up to run; one that cannot be added ends with the next completions.
    void Run(std::unique_ptr<HttpTransfer> transfer);
    // One step of the running transfers; those that ended wait in ended_. False when libcurl
    // could not step them.
    bool Perform();
    void CollectEnded();
    void CompleteEnded();
    void StartProcessing(std::shared_ptr<HttpRequest> request);
    void CompleteProcessed();

    bool started_ = false;
    // Set once libcurl could be opened and initialised; the transfer handle is set with it.
    const CurlLibrary* curl_ = nullptr;
    CURLM* multi_ = nullptr;
    std::unordered_map<CURL*, std::unique_ptr<HttpTransfer>> running_;
    // Transfers that ended and wait for a frame later than the one that started them.
    std::vector<Ended> ended_;
    std::vector<Processing> processing_;
};

}  // namespace engine
