#include "Net/HttpSystem.h"

#include <chrono>
#include <system_error>

#include "Core/Log.h"
#include "Time/Time.h"

namespace engine {
namespace {

bool GlobalInit() {
    static const bool initialised = [] {
        const CurlLibrary* curl = CurlLibrary::Get();
        return curl && curl->global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    }();
    return initialised;
}

}  // namespace

ENGINE_REGISTER_SYSTEM(HttpSystem, SystemOrder::Http);

HttpSystem::HttpSystem() = default;

// libcurl, TLS and the transfer handle are set up with the first request, so a run that
// downloads nothing never pays for them.
void HttpSystem::EnsureStarted() {
    if (started_) return;
    started_ = true;
    if (!GlobalInit()) {
        Debug::LogError("HTTP: libcurl could not be initialised; every request will fail");
        return;
    }
    curl_ = CurlLibrary::Get();
    multi_ = curl_->multi_init();
    if (!multi_) Debug::LogError("HTTP: no transfer handle from libcurl; every request will fail");
}

HttpSystem::~HttpSystem() {
    for (Processing& p : processing_) p.done.wait();
    for (auto& [handle, transfer] : running_) curl_->multi_remove_handle(multi_, handle);
    running_.clear();
    if (multi_) curl_->multi_cleanup(multi_);
}

void HttpSystem::Start(std::shared_ptr<HttpRequest> request) {
    EnsureStarted();
    auto transfer = std::make_unique<HttpTransfer>(std::move(request));
    const CURLcode setup = multi_ ? transfer->setupResult() : CURLE_FAILED_INIT;
    if (setup != CURLE_OK) {
        ended_.emplace_back(std::move(transfer), setup);
        return;
    }
    Run(std::move(transfer));
}

void HttpSystem::Run(std::unique_ptr<HttpTransfer> transfer) {
    if (curl_->multi_add_handle(multi_, transfer->handle()) != CURLM_OK) {
        ended_.emplace_back(std::move(transfer), CURLE_FAILED_INIT);
        return;
    }
    CURL* handle = transfer->handle();
    running_.emplace(handle, std::move(transfer));
}

void HttpSystem::OnAfterRoutines() {
    if (!running_.empty()) Perform();
    CompleteEnded();
    CompleteProcessed();
}

// Most transfers of a headless run end within a few steps (a refused connection, a local
// server): the wait between steps ends as soon as a transfer's socket or timer needs libcurl, so
// a settle costs what the network takes and no sleep beside it.
void HttpSystem::Settle() {
    constexpr int kLongestWaitMs = 100;
    while (!running_.empty()) {
        // When libcurl cannot step them, the frames go on and try again.
        if (!Perform()) break;
        if (!running_.empty()) curl_->multi_poll(multi_, nullptr, 0, kLongestWaitMs, nullptr);
    }
    for (Processing& p : processing_) p.done.wait();
}

bool HttpSystem::Perform() {
    int stillRunning = 0;
    const CURLMcode code = curl_->multi_perform(multi_, &stillRunning);
    if (code != CURLM_OK) Debug::LogError(std::string("HTTP: ") + curl_->multi_strerror(code));
    CollectEnded();
    return code == CURLM_OK;
}

void HttpSystem::CollectEnded() {
    int queued = 0;
    while (CURLMsg* message = curl_->multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* handle = message->easy_handle;
        const CURLcode result = message->data.result;
        curl_->multi_remove_handle(multi_, handle);
        auto found = running_.find(handle);
        if (found == running_.end()) continue;
        ended_.emplace_back(std::move(found->second), result);
        running_.erase(found);
    }
}

void HttpSystem::CompleteEnded() {
    const std::uint64_t frame = Time::frameCount();
    std::vector<Ended> due;
    std::vector<Ended> later;
    for (Ended& ended : ended_) (ended.first->startFrame() < frame ? due : later).push_back(std::move(ended));
    ended_ = std::move(later);
    // Completion handlers may start new requests, which join ended_ or running_ for later frames.
    for (auto& [transfer, code] : due) {
        switch (transfer->Finish(code)) {
            case HttpTransfer::Next::Process:
                StartProcessing(transfer->request());
                break;
            case HttpTransfer::Next::Redirect:
                Run(std::move(transfer));
                break;
            case HttpTransfer::Next::Done:
                break;
        }
    }
}

void HttpSystem::StartProcessing(std::shared_ptr<HttpRequest> request) {
    try {
        // The lambda copies the pointer, so the request is still valid in the catch when no thread
        // could be started.
        std::future<void> done = std::async(std::launch::async, [request] { request->ProcessOnWorker(); });
        processing_.push_back({std::move(request), std::move(done)});
    } catch (const std::system_error& error) {
        Debug::LogWarning(std::string("HTTP: no worker thread (") + error.what() + "); processing on the main thread");
        request->ProcessOnWorker();
        request->CompleteProcessing();
    }
}

void HttpSystem::CompleteProcessed() {
    for (std::size_t i = 0; i < processing_.size();) {
        if (processing_[i].done.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++i;
            continue;
        }
        std::shared_ptr<HttpRequest> request = std::move(processing_[i].request);
        // The entry goes before the handler runs, so busy() no longer counts it; i stays put
        // because the next entry has moved into its place.
        processing_.erase(processing_.begin() + static_cast<std::ptrdiff_t>(i));
        request->CompleteProcessing();
    }
}

}  // namespace engine
