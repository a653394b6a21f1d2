/*
 * Runs text and picture requests against a local server and checks their result, status, body,
 * error text, log lines and the frame in which they complete. A typical test fills a table of
 * cases, starts one request per case, steps frames until the requests are done and then compares
 * request i with case i, so the two lists must keep the same order. Limits and the certificate
 * bundle come from the shared HttpSettings::current(), which a test changes before it starts the
 * requests concerned. Requests finish while frames are stepped, so a test has to go through
 * StepUntil or Step before it reads an outcome.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Routine.h"
#include "Core/System.h"
#include "EngineTest.h"
#include "Net/Http.h"
#include "Net/HttpSettings.h"
#include "Net/HttpSystem.h"
#include "TestPictures.h"
#include "TestServer.h"
#include "Time/Time.h"

namespace engine {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HttpResult. The enumerator's number is the index into the table, so the names must follow the
// order of the enum, and a new enumerator needs its name here.
void PrintTo(HttpResult result, std::ostream* out) {
    static const char* const names[] = {"InProgress", "Success", "ConnectionError", "ProtocolError",
                                        "DataProcessingError"};
    *out << names[static_cast<int>(result)];
}

namespace testing {
namespace {

// Must match byte for byte what the server's /text route sends. One line ends in CR LF and the
// other in LF alone, so a conversion of line endings on the way would show up as a difference.
constexpr const char* kText = "remote\r\nconfig\n";

class HttpTest : public EngineTest {
protected:
    std::unique_ptr<TestServer> server;

    // The engine's own set-up comes first and its tear-down last, so the server exists strictly
    // inside the life of the test environment.
    void SetUp() override {
        EngineTest::SetUp();
        const std::string certificates = TestAssets() + "/Net/";
        server = std::make_unique<TestServer>(TempDir("server"), certificates + "localhost.pem",
                                              certificates + "localhost-key.pem");
        // A fatal failure in SetUp keeps the test body from running, so a machine without a
        // working python3 reports this one message instead of a row of failed requests.
        ASSERT_TRUE(server->running()) << "the local test server did not start";
    }
    void TearDown() override {
        // Destroying the server kills its process and waits for it, before the base class clears
        // up.
        server.reset();
        EngineTest::TearDown();
    }

    // A path on the local server, or a whole address as it stands.
    std::string Address(const std::string& target) const {
        return target.starts_with("/") ? server->Url(target) : target;
    }

    // Frames go on in real time so the transfers progress; the deadline only ends a hung test.
    static void StepUntil(const std::function<bool()>& done) {
        // The steady clock keeps a change of the system time from shortening or stretching the
        // wait. Twenty seconds lies well above the five-second timeout the text requests use at
        // most.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is tested before the first step, so a wait for something already finished
        // steps no frame.
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // ASSERT_TRUE returns from this function and not from the calling test, and it needs a
        // void return type. After a timeout the caller therefore goes on to its own checks with
        // the failure already recorded.
        ASSERT_TRUE(done()) << "requests still running";
    }

    // A template because a vector of HttpImageRequest pointers does not convert to a vector of
    // HttpRequest pointers, even though the single pointers do. An empty list counts as done.
    template <class Request>
    static void StepUntilAllDone(const std::vector<std::shared_ptr<Request>>& requests) {
        StepUntil([&] {
            for (const auto& request : requests) {
                if (!request->isDone()) return false;
            }
            return true;
        });
    }
};

// Awaits a request inside a coroutine and leaves the traces the test reads. The address is
// assigned after AddComponent returns, so it has to be in place before the frame in which Start
// runs.
class Fetcher : public Behaviour {
public:
    std::string url;
    // Held as a member rather than a local of the coroutine, so the test can still read the reply
    // after the coroutine has ended.
    std::shared_ptr<HttpRequest> request;
    bool resumed = false;

    void Start() override { StartCoroutine(Fetch()); }
    Routine Fetch() {
        request = Http::GetText(url, 5);
        co_await request;
        // Reached once the awaited request lets the coroutine go on, so this flag proves the
        // wake-up and not merely the end of the transfer.
        resumed = true;
    }
};

TEST_F(HttpTest, ARoutineAwaitsTheReplyWithItsStatusAndBody) {
    auto* fetcher = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    fetcher->url = server->Url("/text");
    // Waiting for the flag instead of isDone() makes the test fail when the reply arrives but the
    // coroutine is never resumed.
    StepUntil([&] { return fetcher->resumed; });

    const HttpRequest& request = *fetcher->request;
    EXPECT_EQ(request.result(), HttpResult::Success);
    EXPECT_FALSE(request.failed());
    EXPECT_EQ(request.responseCode(), 200);
    EXPECT_EQ(request.text(), kText);
    EXPECT_EQ(request.error(), "");
}

// The status tells how far a failed request came: 0 when no reply arrived, 302 when the failure
// followed a redirect. /chain/3 answers with three redirects and then the text, and succeeds;
// /chain/4 needs a fourth and fails, which fixes the limit at three. A 404 or 503 still delivers
// its body through text().
TEST_F(HttpTest, EachOutcomeHasItsResultStatusAndErrorText) {
    const struct {
        std::string target;
        int timeoutSeconds;
        HttpResult result;
        long status;
        std::string body;
        std::string errorPart;
    } cases[] = {
        {"/chain/3", 5, HttpResult::Success, 200, kText, ""},
        {"/status/404", 5, HttpResult::ProtocolError, 404, "status 404", "404"},
        {"/status/503", 5, HttpResult::ProtocolError, 503, "status 503", "503"},
        {"/sleep/3", 1, HttpResult::ConnectionError, 0, "", "timed out"},
        {"/chain/4", 5, HttpResult::ConnectionError, 302, "", "redirects"},
        {"/loop", 5, HttpResult::ConnectionError, 302, "", "redirects"},
        {"/redirect?to=file:///etc/hostname", 5, HttpResult::ConnectionError, 302, "", "file"},
        {"file:///etc/hostname", 5, HttpResult::ConnectionError, 0, "", "file"},
        {"ftp://127.0.0.1:1/file", 5, HttpResult::ConnectionError, 0, "", "ftp"},
        {"http://127.0.0.1:1/", 5, HttpResult::ConnectionError, 0, "", "connect"},
    };
    std::vector<std::shared_ptr<HttpRequest>> requests;
    // The requests are all started before the first wait, so they overlap and the one-second
    // timeout of the /sleep/3 case is not added to the time of the others.
    for (const auto& c : cases) requests.push_back(Http::GetText(Address(c.target), c.timeoutSeconds));
    StepUntilAllDone(requests);

    for (std::size_t i = 0; i < requests.size(); ++i) {
        const auto& c = cases[i];
        const HttpRequest& request = *requests[i];
        SCOPED_TRACE(c.target);
        EXPECT_EQ(request.result(), c.result);
        EXPECT_EQ(request.failed(), c.result != HttpResult::Success);
        EXPECT_EQ(request.responseCode(), c.status);
        EXPECT_EQ(request.text(), c.body);
        // An empty errorPart is found at position 0 of whatever string is searched, so the success
        // case passes here without a branch of its own.
        EXPECT_NE(request.error().find(c.errorPart), std::string::npos) << request.error();
    }
}

// The cap is inclusive: 1000 bytes pass and 1001 are refused. The /stream route sends no
// Content-Length, so there the limit can be noticed only by counting the bytes as they arrive.
TEST_F(HttpTest, ABodyOverTheCapIsRefusedWithOrWithoutAnnouncedLength) {
    HttpSettings::current().maxTextBytes = 1000;
    const struct {
        std::string target;
        HttpResult result;
    } cases[] = {
        {"/bytes/1000", HttpResult::Success},
        {"/bytes/1001", HttpResult::DataProcessingError},
        {"/stream/1000", HttpResult::Success},
        {"/stream/5000", HttpResult::DataProcessingError},
    };
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (const auto& c : cases) requests.push_back(Http::GetText(server->Url(c.target), 5));
    StepUntilAllDone(requests);

    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(cases[i].target);
        const HttpRequest& request = *requests[i];
        EXPECT_EQ(request.result(), cases[i].result) << request.error();
        if (cases[i].result == HttpResult::Success) {
            EXPECT_EQ(request.text(), std::string(1000, 'x'));
        } else {
            // The error names the configured limit, not the size of the body, so both refused
            // cases share this text.
            EXPECT_NE(request.error().find("1000 bytes"), std::string::npos) << request.error();
        }
    }
}

TEST_F(HttpTest, AFailureIsLoggedWithoutQueryOrCredentials) {
    const std::string withQuery = server->Url("/status/404?token=hidden-token#part");
    std::string withCredentials = server->Url("/status/500");
    withCredentials.replace(0, 7, "http://player:hidden-password@");
    std::vector<std::shared_ptr<HttpRequest>> requests = {Http::GetText(withQuery, 5),
                                                          Http::GetText(withCredentials, 5)};
    StepUntilAllDone(requests);

    EXPECT_TRUE(Logged(server->Url("/status/404") + " failed: HTTP error 404"));
    EXPECT_TRUE(Logged(server->Url("/status/500") + " failed: HTTP error 500"));
    // The query value and the password share this word, so one search covers both kinds of leak.
    EXPECT_FALSE(Logged("hidden"));
}

// Starts its requests from inside a frame's Update and records the frame numbers of start and
// completion. The callbacks capture this component, so it has to outlive its requests.
class FirstFrameStarter : public Behaviour {
public:
    std::vector<std::string> urls;
    std::vector<std::shared_ptr<HttpRequest>> requests;
    std::uint64_t startFrame = 0;
    std::vector<std::uint64_t> completionFrames;

    void Update() override {
        // The filled list doubles as the "already started" mark, so later frames do not start the
        // requests again.
        if (!requests.empty()) return;
        startFrame = Time::frameCount();
        for (const auto& url : urls) {
            requests.push_back(Http::GetText(url, 5));
            requests.back()->completed = [this](AsyncOperation&) { completionFrames.push_back(Time::frameCount()); };
        }
    }
};

TEST_F(HttpTest, ARequestCompletesInALaterFrameThanTheOneThatStartedIt) {
    auto* starter = GameObject::Create("Starter")->AddComponent<FirstFrameStarter>();
    // A refused scheme fails in the very first transfer step.
    starter->urls = {"file:///etc/hostname", server->Url("/text")};
    // This single step runs the Update that starts both requests, and the rest of the same frame,
    // in which neither may complete.
    Step();
    ASSERT_EQ(starter->requests.size(), 2u);
    EXPECT_TRUE(starter->completionFrames.empty());
    StepUntilAllDone(starter->requests);

    // Without this count, a callback that never ran would leave the loop below with fewer frames
    // to check, and the test would pass.
    ASSERT_EQ(starter->completionFrames.size(), 2u);
    for (std::uint64_t frame : starter->completionFrames) EXPECT_GT(frame, starter->startFrame);
}

TEST_F(HttpTest, TlsNeedsATrustedCertificateForTheHostName) {
    const std::string certificate = TestAssets() + "/Net/localhost.pem";
    const struct {
        std::string host;
        std::string caBundle;
        HttpResult result;
    } cases[] = {
        {"localhost", HttpSettings{}.caBundlePath, HttpResult::ConnectionError},
        {"localhost", certificate, HttpResult::Success},
        {"127.0.0.1", certificate, HttpResult::ConnectionError},
    };
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (const auto& c : cases) {
        // The path changes between starts with no frame stepped in between, so the expected
        // results hold only if a request takes the bundle path when it is started.
        HttpSettings::current().caBundlePath = c.caBundle;
        requests.push_back(Http::GetText(server->TlsUrl(c.host, "/text"), 5));
    }
    StepUntilAllDone(requests);

    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(cases[i].host + " trusting " + cases[i].caBundle);
        EXPECT_EQ(requests[i]->result(), cases[i].result) << requests[i]->error();
    }
    EXPECT_EQ(requests[1]->text(), kText);
}

// Going from https to http is refused, and so is going from http to https; staying on https is
// accepted. The rule is about keeping the scheme, not about which one is stronger.
TEST_F(HttpTest, ARedirectKeepsTheSchemeTheAddressBeganWith) {
    // With the certificate trusted, the refused cases cannot be failing for lack of trust, so the
    // change of scheme is what they test.
    HttpSettings::current().caBundlePath = TestAssets() + "/Net/localhost.pem";
    const std::string plainText = server->Url("/text");
    const std::string secureText = server->TlsUrl("localhost", "/text");
    const struct {
        std::string url;
        HttpResult result;
    } cases[] = {
        {server->TlsUrl("localhost", "/redirect?to=" + plainText), HttpResult::ConnectionError},
        {server->TlsUrl("localhost", "/redirect?to=" + secureText), HttpResult::Success},
        {server->Url("/redirect?to=" + secureText), HttpResult::ConnectionError},
    };
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (const auto& c : cases) requests.push_back(Http::GetText(c.url, 5));
    StepUntilAllDone(requests);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        EXPECT_EQ(requests[i]->result(), cases[i].result) << requests[i]->error();
    }
}

// 0.0.0.0 reaches this machine's own servers, yet is not one of its loopback addresses: a reply
// must not send the client to such a host over plain http, neither for a text nor for a picture,
// neither as the first address nor by a redirect.
TEST_F(HttpTest, EveryAddressATransferGoesToPassesOneRule) {
    server->Serve("good.png", TestPictures::Png(8, 4, TestPictures::RedOverBlue(8, 4)));
    const auto elsewhere = [&](const std::string& path) {
        std::string url = server->Url(path);
        return url.replace(url.find("127.0.0.1"), 9, "0.0.0.0");
    };
    const auto byName = [&](const std::string& path) {
        std::string url = server->Url(path);
        return url.replace(url.find("127.0.0.1"), 9, "localhost");
    };
    // The requests start while this table is being built. Picture requests are stored through the
    // HttpRequest pointer, so one loop checks both kinds. Status 0 marks a refusal of the first
    // address, 302 a refusal of the address a redirect named.
    const struct {
        std::shared_ptr<HttpRequest> request;
        long status;
        bool refused;
    } cases[] = {
        {Http::GetText(server->Url("/redirect?to=" + byName("/text")), 5), 200, false},
        {Http::GetText(elsewhere("/text"), 5), 0, true},
        {Http::GetText(server->Url("/redirect?to=" + elsewhere("/text")), 5), 302, true},
        {Http::GetText(server->Url("/chain/2"), 5), 200, false},
        {Http::GetImage(byName("/file/good.png")), 200, false},
        {Http::GetImage(elsewhere("/file/good.png")), 0, true},
        {Http::GetImage(server->Url("/redirect?to=" + elsewhere("/file/good.png"))), 302, true},
    };
    // Waits for one request after another, but a step moves the others on as well, so the waits
    // overlap.
    for (const auto& c : cases) StepUntil([&] { return c.request->isDone(); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request->url());
        EXPECT_EQ(c.request->result(), c.refused ? HttpResult::ConnectionError : HttpResult::Success)
            << c.request->error();
        EXPECT_EQ(c.request->responseCode(), c.status);
        // A position of 0 means the error begins with this phrase. Comparing that with the refused
        // flag also checks that an accepted request does not carry it.
        EXPECT_EQ(c.request->error().find("address refused: plain http goes only to this machine") == 0, c.refused)
            << c.request->error();
    }
}

TEST_F(HttpTest, APictureIsDecodedOrRefused) {
    const std::string good = TestPictures::Png(8, 4, TestPictures::RedOverBlue(8, 4));
    server->Serve("good.png", good);
    // The final chunk of a PNG takes 12 bytes, so dropping 40 cuts into what comes before it and
    // not just the end marker.
    server->Serve("corrupt.png", good.substr(0, good.size() - 40));
    server->Serve("large.png", TestPictures::Png(64, 64, TestPictures::RedOverBlue(64, 64)));
    // The budget is 4096 bytes of decoded pixels. The 8 by 4 picture needs 8 * 4 * 4 = 128 and
    // fits; the 64 by 64 one needs 16384 and is refused, however small its file is.
    HttpSettings::current().imageBudgetBytes = 32 * 32 * 4;
    const struct {
        std::string name;
        std::size_t maxImageBytes;
        HttpResult result;
        std::string errorPart;
    } cases[] = {
        {"good.png", HttpSettings{}.maxImageBytes, HttpResult::Success, ""},
        {"corrupt.png", HttpSettings{}.maxImageBytes, HttpResult::DataProcessingError, "broken picture"},
        {"large.png", HttpSettings{}.maxImageBytes, HttpResult::DataProcessingError, "budget"},
        {"good.png", good.size() - 1, HttpResult::DataProcessingError, "larger than"},
        {"missing.png", HttpSettings{}.maxImageBytes, HttpResult::ProtocolError, "404"},
    };
    std::vector<std::shared_ptr<HttpImageRequest>> requests;
    for (const auto& c : cases) {
        // Set anew before each start, because one case lowers the limit to a single byte below the
        // size of good.png and the case after it needs the default again.
        HttpSettings::current().maxImageBytes = c.maxImageBytes;
        requests.push_back(Http::GetImage(server->Url("/file/" + c.name)));
    }
    StepUntilAllDone(requests);

    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(requests[i]->result(), cases[i].result) << requests[i]->error();
        EXPECT_NE(requests[i]->error().find(cases[i].errorPart), std::string::npos) << requests[i]->error();
    }
    const DecodedImage& image = requests[0]->image();
    // These stop the test on a wrong size, before the pixel comparison prints two long byte lists.
    ASSERT_EQ(image.width, 8);
    ASSERT_EQ(image.height, 4);
    EXPECT_EQ(image.rgba, TestPictures::RedOverBlue(8, 4));
    EXPECT_TRUE(Logged("/file/corrupt.png failed: broken picture"));
}

// Between frames the network is driven to its end, never completed: what ended completes in the
// next frame's phase after routines, and a picture, whose decode starts there, one frame later.
TEST_F(HttpTest, SettlingEndsTransfersAndDecodesAndLeavesTheirCompletionToTheFrames) {
    server->Serve("good.png", TestPictures::Png(8, 4, TestPictures::RedOverBlue(8, 4)));
    auto text = Http::GetText(server->Url("/text"), 5);
    auto picture = Http::GetImage(server->Url("/file/good.png"));
    HttpSystem& http = *Systems::Get<HttpSystem>();
    // Both transfers have ended when this returns, yet isDone() must stay false for both because
    // no frame has run.
    http.Settle();
    EXPECT_FALSE(text->isDone());
    EXPECT_FALSE(picture->isDone());
    // Completes the text and starts decoding the picture, whose bytes are already here; the
    // picture must therefore still be open afterwards.
    Step();
    EXPECT_EQ(text->result(), HttpResult::Success) << text->error();
    EXPECT_FALSE(picture->isDone());
    // Waits for the decode this time. The step after it is the second frame, the one in which the
    // picture may complete.
    http.Settle();
    EXPECT_FALSE(picture->isDone()) << "decoded between frames, completed only in one";
    Step();
    EXPECT_EQ(picture->result(), HttpResult::Success) << picture->error();
    EXPECT_EQ(picture->image().width, 8);
}

}  // namespace
}  // namespace testing
}  // namespace engine
