/*
 * Checks what becomes of a logged event in the places it can be seen: the records in memory, the
 * JSON lines file in the data folder, and the warnings and errors in the captured log. The
 * dependency check that gates the default app is tested first, and it moves on only when Step
 * runs. Tests that need something at the event path put it there before logging. Several call
 * SetUp again midway, so that a further case starts from a new boot and not from the state the
 * previous one left.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <thread>

#include "Analytics/Analytics.h"
#include "Core/BootOptions.h"
#include "Core/Json.h"
#include "EngineTest.h"

namespace engine::testing {
namespace {

using Parameter = Analytics::Parameter;

// Worked out on each call, because a test that boots again can be running on another data folder.
std::filesystem::path EventFile() { return std::filesystem::path(BootOptions::DataFolder()) / "analytics.jsonl"; }

// A last line without its line end is returned like the others, so a line count alone does not
// show that the file ends cleanly; the tests parse the lines for that.
std::vector<std::string> FileLines() {
    std::ifstream in(EventFile());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "2024-05-01T12:00:00.123Z"
bool IsUtcTime(const std::string& text) {
    // A 'd' stands for a digit and the other characters for themselves. The lengths are compared
    // first, which keeps text[i] in range.
    const std::string shape = "dddd-dd-ddTdd:dd:dd.dddZ";
    if (text.size() != shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i]) return false;
    }
    return true;
}

// Type and text must both match; the result of the test is added as 0 or 1.
int CountLogged(LogType type, const std::string& text) {
    int count = 0;
    for (const LogLine& line : Debug::Captured())
        count += line.type == type && line.text.find(text) != std::string::npos;
    return count;
}

using AnalyticsTest = EngineTest;

class DependencyCheckTest : public EngineTest, public ::testing::WithParamInterface<DependencyStatus> {};

TEST_P(DependencyCheckTest, TheContinuationRunsOnAWorkerThreadWithTheStatus) {
    const DependencyStatus status = GetParam();
    Analytics::SetDependencyStatus(status);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<DependencyStatus> seen;
    std::vector<std::thread::id> threads;
    std::shared_ptr<AnalyticsApp> app;
    auto check = Analytics::CheckAndFixDependenciesAsync();
    // Runs on the worker but writes to this test's locals without a lock, so the checks below
    // depend on it having finished by the time Step returns. DefaultApp is asked here, inside the
    // continuation, because that is the earliest moment a check's result can be acted on.
    check->ContinueWith([&](DependencyStatus s) {
        seen.push_back(s);
        threads.push_back(std::this_thread::get_id());
        if (s == DependencyStatus::Available) app = Analytics::DefaultApp();
    });
    // Nothing may run before a frame is stepped, even though the status was set in advance.
    EXPECT_FALSE(check->isCompleted());
    EXPECT_TRUE(seen.empty());

    Step(2);
    ASSERT_EQ(seen, std::vector<DependencyStatus>{status});
    EXPECT_NE(threads[0], mainThread);
    EXPECT_EQ(app != nullptr, status == DependencyStatus::Available);

    // The check is already complete, so no Step follows: the call itself must have run the
    // continuation to its end, and still on a thread other than this one.
    check->ContinueWith([&](DependencyStatus s) {
        seen.push_back(s);
        threads.push_back(std::this_thread::get_id());
    });
    ASSERT_EQ(seen.size(), 2u) << "a continuation of a completed check runs at once";
    EXPECT_EQ(seen[1], status);
    EXPECT_NE(threads[1], mainThread);
}

// Each case is named after its status, so a failure shows which one it was.
INSTANTIATE_TEST_SUITE_P(Statuses, DependencyCheckTest,
                         ::testing::Values(DependencyStatus::Available, DependencyStatus::Missing,
                                           DependencyStatus::UpdateRequired),
                         [](const ::testing::TestParamInfo<DependencyStatus>& info) {
                             return std::string(DependencyStatusName(info.param));
                         });

TEST_F(AnalyticsTest, TheDefaultAppIsRefusedUntilACheckHasFoundTheSdkAvailable) {
    Analytics::SetDependencyStatus(DependencyStatus::Missing);
    Analytics::CheckAndFixDependenciesAsync();
    Step();
    EXPECT_EQ(Analytics::DefaultApp(), nullptr);
    EXPECT_TRUE(Logged("the default app exists once a dependency check has found it available"));

    // The Missing set above must not outlive the boot: no status is set for this second run, and
    // its check has to find the SDK available.
    BootWith(TestAssets(), TempDir("second run"));
    Analytics::CheckAndFixDependenciesAsync();
    Step();
    ASSERT_NE(Analytics::DefaultApp(), nullptr) << "a new boot checks with the default status, Available";
}

TEST_F(AnalyticsTest, EventsAreAppendedAsJsonLinesWithEachParameterType) {
    // A line from before this run, to show that logging appends: the file ends with six lines
    // while memory holds only the five new events.
    std::ofstream(EventFile()) << R"({"name":"earlier_run","params":{},"time":"2020-01-01T00:00:00.000Z"})" << '\n';
    // 2^40 does not fit in 32 bits, so a value narrowed on its way to the file or the record would
    // differ.
    const int64_t big = int64_t(1) << 40;
    Analytics::LogEvent("session_start");
    Analytics::LogEvent("ad_interstitial_shown", "ad_type", "interstitial");
    Analytics::LogEvent("mod_unlock", "total_unlocked", big);
    Analytics::LogEvent("levelend_playtime", "Playtime", 12.0);
    // The byte 0xff is not valid UTF-8. The file is expected to hold U+FFFD (EF BF BD) in its
    // place, so that the line remains valid JSON.
    Analytics::LogEvent("ad_impression", {Parameter("ad_source", std::string("Net\xff")), Parameter("value", 0.0125),
                                          Parameter("rank", 3)});

    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(Json::parse(lines[0])["name"], "earlier_run");
    const std::vector<Json> expected = {
        {{"name", "session_start"}, {"params", Json::object()}},
        {{"name", "ad_interstitial_shown"}, {"params", {{"ad_type", "interstitial"}}}},
        {{"name", "mod_unlock"}, {"params", {{"total_unlocked", big}}}},
        {{"name", "levelend_playtime"}, {"params", {{"Playtime", 12.0}}}},
        {{"name", "ad_impression"}, {"params", {{"ad_source", "Net\xEF\xBF\xBD"}, {"value", 0.0125}, {"rank", 3}}}},
    };
    // Offset by one for the earlier run's line. The time differs from run to run, so its shape is
    // checked and it is erased before the rest is compared.
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(lines[i + 1]);
        Json line = Json::parse(lines[i + 1], nullptr, false);
        ASSERT_TRUE(line.is_object());
        EXPECT_TRUE(IsUtcTime(line.value("time", std::string())));
        line.erase("time");
        EXPECT_EQ(line, expected[i]);
    }
    // Needs its own check, since the JSON comparison above takes 12 and 12.0 as equal.
    EXPECT_TRUE(Json::parse(lines[4])["params"]["Playtime"].is_number_float()) << "a whole decimal stays a decimal";

    const std::vector<AnalyticsRecord> logged = Analytics::Logged();
    ASSERT_EQ(logged.size(), 5u);
    EXPECT_EQ(logged[2].parameters, std::vector<Parameter>{Parameter("total_unlocked", big)});
    ASSERT_NE(logged[4].Find("rank"), nullptr);
    // The rank was given as a plain int and is held as a 64-bit integer.
    EXPECT_EQ(logged[4].Find("rank")->value(), Parameter::Value(int64_t(3)));
}

// Each case writes the file as an earlier run would leave it, then logs one event. With a whole
// line and a torn one before, two lines remain: the whole one and the new event. The
// 10000-character tail makes the start of the torn line lie far back from the end of the file.
TEST_F(AnalyticsTest, ALineAnEarlierRunLeftTornIsCutOffBeforeTheFirstNewEvent) {
    const std::string whole = R"({"name":"earlier_run","params":{},"time":"2020-01-01T00:00:00.000Z"})";
    const struct {
        std::string before;
        std::size_t linesAfter;
        bool warned;
    } cases[] = {
        {whole + "\n" + R"({"name":"torn","par)", 2, true},
        {R"({"name":"torn","par)", 1, true},
        {whole + "\n", 2, false},
        {"", 1, false},
        {whole + "\n" + std::string(10000, 'x'), 2, true},
    };
    for (const auto& c : cases) {
        // Clears the captured log as well: the third case expects no warning right after two cases
        // that gave one.
        SetUp();
        std::ofstream(EventFile(), std::ios::binary) << c.before;
        Analytics::LogEvent("session_start");
        const std::vector<std::string> lines = FileLines();
        ASSERT_EQ(lines.size(), c.linesAfter) << c.before.substr(0, 60);
        // An event appended straight to a torn line would leave the same number of lines, but the
        // joined one would not parse.
        for (const std::string& line : lines) EXPECT_TRUE(Json::parse(line, nullptr, false).is_object()) << line;
        EXPECT_EQ(Json::parse(lines.back())["name"], "session_start");
        EXPECT_EQ(Logged("ended in a torn line"), c.warned);
    }
}

// Each name is tried as an event name, where a bad one drops the whole event, and as a parameter
// name, where only that parameter goes and "kept" stays. Forty characters pass and forty-one do
// not.
TEST_F(AnalyticsTest, BadNamesAreDroppedWithAWarning) {
    const std::string forty(40, 'a');
    const std::vector<std::pair<std::string, bool>> names = {
        {"a", true},        {"ad_rewarded_complete", true}, {"Level2_end", true},   {forty, true},
        {"", false},        {"1st_level", false},           {"_private", false},    {"Current Level", false},
        {"reason:", false}, {forty + "a", false},           {"caf\xC3\xA9", false}, {"new\nline", false},
    };
    for (const auto& [name, valid] : names) {
        SCOPED_TRACE(name);
        Debug::ClearCapture();
        const size_t before = Analytics::Logged().size();
        Analytics::LogEvent(name);
        EXPECT_EQ(Analytics::Logged().size(), before + (valid ? 1 : 0));
        EXPECT_EQ(CountLogged(LogType::Warning, "dropped"), valid ? 0 : 1);

        Debug::ClearCapture();
        Analytics::LogEvent("checked", {Parameter("kept", 1), Parameter(name, 2)});
        const AnalyticsRecord record = Analytics::Logged().back();
        EXPECT_EQ(record.parameters.size(), valid ? 2u : 1u);
        EXPECT_EQ(CountLogged(LogType::Warning, "dropped"), valid ? 0 : 1);
    }
    // A dropped event must leave no trace in the file either. Four good names give two events each
    // and eight bad ones give one, so both counts come to 16.
    EXPECT_EQ(FileLines().size(), Analytics::Logged().size());
}

TEST_F(AnalyticsTest, ARepeatedParameterKeepsItsFirstValue) {
    Analytics::LogEvent("session_end", {Parameter("interstitials", 2), Parameter("interstitials", 5)});
    const AnalyticsRecord record = Analytics::Logged().back();
    EXPECT_EQ(record.parameters, std::vector<Parameter>{Parameter("interstitials", 2)});
    EXPECT_TRUE(Logged("repeated parameter interstitials of event session_end dropped"));
}

// Four threads log 100 events each, with a letter of their own repeated 50 times to lengthen the
// lines. Writes that mixed would show as lines that do not parse; the order between threads is
// left open.
TEST_F(AnalyticsTest, EventsLoggedFromManyThreadsAreAllKeptWhole) {
    constexpr int kThreads = 4;
    constexpr int kEach = 100;
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) {
                Analytics::LogEvent("ad_impression", {Parameter("thread", t), Parameter("index", i),
                                                      Parameter("ad_source", std::string(50, char('a' + t)))});
            }
        });
    }
    for (std::thread& thread : threads) thread.join();

    EXPECT_EQ(Analytics::Logged().size(), size_t(kThreads * kEach));
    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), size_t(kThreads * kEach));
    for (const std::string& line : lines) ASSERT_TRUE(Json::parse(line, nullptr, false).is_object()) << line;
}

TEST_F(AnalyticsTest, AnUnwritableFileKeepsEventsInMemoryAndSaysSoOnce) {
    // A directory at the path cannot be opened for writing, whatever rights the test runs with.
    std::filesystem::create_directories(EventFile());
    Analytics::LogEvent("session_start");
    Analytics::LogEvent("session_end");
    EXPECT_EQ(Analytics::Logged().size(), 2u);
    EXPECT_EQ(CountLogged(LogType::Error, "Analytics: cannot write"), 1);
}

// Whatever sits at the path, logging an event neither waits on it nor writes through it.
TEST_F(AnalyticsTest, OnlyARegularFileAtThePathIsWrittenNeverALinkOrAPipe) {
    const std::filesystem::path target = TempDir("elsewhere") + "/precious.txt";
    // The missing line end is deliberate: were the link followed, this text would look like a torn
    // line and be cut off, so the comparison below notices a cut as well as an append.
    std::ofstream(target, std::ios::binary) << "precious, without a line end";
    std::filesystem::create_symlink(target, EventFile());
    Analytics::LogEvent("session_start");
    EXPECT_TRUE(std::filesystem::is_symlink(EventFile()));
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious, without a line end");
    EXPECT_TRUE(
        Logged("Analytics: cannot write " + EventFile().string() + " (a symbolic link, which is not followed)"));

    SetUp();
    ASSERT_EQ(::mkfifo(EventFile().c_str(), 0600), 0);
    // Opening a pipe for writing blocks until a reader comes, so the event is logged on another
    // thread and given five seconds.
    auto logging = std::async(std::launch::async, [] { Analytics::LogEvent("session_start"); });
    if (logging.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // A reader lets a writer blocked in its open go on, so the test can end.
        const int reader = ::open(EventFile().c_str(), O_RDONLY | O_NONBLOCK);
        // The reader stays open until the logging is done. The future's destructor would wait for
        // it too, so the writer has to be let go before the test can fail.
        logging.wait();
        ::close(reader);
        FAIL() << "logging an event waited on a pipe";
    }
    EXPECT_EQ(Analytics::Logged().size(), 1u);
    EXPECT_TRUE(Logged("Analytics: cannot write " + EventFile().string() + " (not a regular file)"));
}

// A disk that fills up mid-line: the part written is taken back at once, not at a later launch.
TEST_F(AnalyticsTest, AWriteCutShortIsTakenBackSoTheFileKeepsWholeLines) {
    Analytics::LogEvent("session_start");
    const auto size = std::filesystem::file_size(EventFile());
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit full = saved;
    // Leaves room for ten bytes of the next line, fewer than its time alone takes, so the write
    // stops partway.
    full.rlim_cur = size + 10;
    // By default this signal ends the process; ignored, the write past the limit returns an error
    // instead. The limit is lifted before the old handler returns, since it holds for the whole
    // process.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &full);
    Analytics::LogEvent("session_end");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(std::filesystem::file_size(EventFile()), size);
    EXPECT_TRUE(Logged("Analytics: cannot write"));

    Analytics::LogEvent("session_resumed");
    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Json::parse(lines[1])["name"], "session_resumed");
    // The event that did not reach the file is still in memory, hence three records beside two
    // lines.
    EXPECT_EQ(Analytics::Logged().size(), 3u);
}

// Hours of play: memory holds the latest events, and a full file moves aside for a new one.
TEST_F(AnalyticsTest, WhatARunKeepsOfItsEventsStaysBounded) {
    // Five more than are kept, numbered from 0: the events 0 to 4 fall out and the oldest one left
    // is 5.
    for (std::size_t i = 0; i < Analytics::kKeptRecords + 5; ++i) Analytics::LogEvent("tick", "index", int64_t(i));
    const std::vector<AnalyticsRecord> kept = Analytics::Logged();
    ASSERT_EQ(kept.size(), Analytics::kKeptRecords);
    EXPECT_EQ(kept.front().Find("index")->value(), Parameter::Value(int64_t(5)));

    SetUp();
    const std::string filler(100000, 'x');
    // Each line is a little over 100000 bytes. Ten fit within the limit and the eleventh does not,
    // so ten move to the ".1" file and the new file starts with the last.
    for (int i = 0; i < 11; ++i) Analytics::LogEvent("ad_impression", "ad_source", filler);
    const std::filesystem::path older = EventFile().string() + ".1";
    ASSERT_TRUE(std::filesystem::exists(older));
    EXPECT_LE(std::filesystem::file_size(older), Analytics::kMaxFileBytes);
    EXPECT_EQ(FileLines().size(), 1u);
    EXPECT_TRUE(Logged("Analytics: " + EventFile().string() + " reached "));
    EXPECT_TRUE(Logged("bytes; its events moved to " + older.string() + " and a new file begins"));
    std::ifstream in(older);
    int whole = 0;
    for (std::string line; std::getline(in, line);) whole += Json::parse(line, nullptr, false).is_object();
    EXPECT_EQ(whole, 10);
}

// Both boots use the same data folder: the records in memory start over, while the second run's
// event joins the first one's in the file.
TEST_F(AnalyticsTest, EveryBootStartsWithNoEventsAndTheFileKept) {
    const std::string data = TempDir("kept");
    BootWith(TestAssets(), data);
    Analytics::LogEvent("session_start");
    BootWith(TestAssets(), data);
    EXPECT_TRUE(Analytics::Logged().empty());
    Analytics::LogEvent("session_end");
    EXPECT_EQ(FileLines().size(), 2u);
}

}  // namespace
}  // namespace engine::testing
