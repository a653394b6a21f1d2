/*
 * Creates a request with the configured size limit and passes it to the HTTP system. The getters
 * return the request even when it could not be started, so a caller learns of failure from the
 * request and not from a null pointer.
 */
#include "Net/Http.h"

#include "Net/HttpSettings.h"
#include "Net/HttpSystem.h"

namespace engine {
namespace {

// 0 and -5 both give 30; 10 stays 10.
int TimeoutOrDefault(int timeoutSeconds) { return timeoutSeconds > 0 ? timeoutSeconds : Http::kDefaultTimeoutSeconds; }

}  // namespace

std::shared_ptr<HttpRequest> Http::GetText(const std::string& url, int timeoutSeconds) {
    auto request =
        std::make_shared<HttpRequest>(url, TimeoutOrDefault(timeoutSeconds), HttpSettings::current().maxTextBytes);
    Start(request);
    return request;
}

std::shared_ptr<HttpImageRequest> Http::GetImage(const std::string& url, int timeoutSeconds) {
    auto request = std::make_shared<HttpImageRequest>(url, TimeoutOrDefault(timeoutSeconds),
                                                      HttpSettings::current().maxImageBytes);
    Start(request);
    return request;
}

void Http::Start(const std::shared_ptr<HttpRequest>& request) {
    auto* system = Systems::Get<HttpSystem>();
    if (!system) {
        request->FailWith(HttpResult::ConnectionError, 0, "the engine is not running");
        return;
    }
    system->Start(request);
}

}  // namespace engine
