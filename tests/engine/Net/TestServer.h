#pragma once

#include <sys/types.h>

#include <string>

namespace engine::testing {

// A local HTTP and HTTPS server in a child Python process, bound to free ports of 127.0.0.1
// and killed when this object goes. Its routes:
//   /text                  200 with a short text
//   /status/N              status N with the body "status N"
//   /sleep/S               200 after S seconds
//   /bytes/N, /stream/N    N bytes, with and without a Content-Length
//   /chain/N               N redirects, then /text
//   /loop                  redirects to itself
//   /redirect?to=URL       redirects to URL
//   /file/NAME             the file NAME of the served folder
class TestServer {
public:
    // `folder` receives the script and holds the files served; the HTTPS side presents the
    // certificate `certificate` with its key `key`.
    TestServer(const std::string& folder, const std::string& certificate, const std::string& key);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    bool running() const { return httpPort_ != 0 && httpsPort_ != 0; }
    const std::string& folder() const { return folder_; }
    std::string Url(const std::string& path) const;
    std::string TlsUrl(const std::string& host, const std::string& path) const;
    // Writes a file for /file/NAME.
    void Serve(const std::string& name, const std::string& bytes) const;

private:
    std::string folder_;
    pid_t pid_ = -1;
    int httpPort_ = 0;
    int httpsPort_ = 0;
};

}  // namespace engine::testing
