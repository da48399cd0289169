// Hostile answers: bodies past the limit, bodies without end, and addresses that are not http(s).
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/world.h"
#include "engine/net/http.h"
#include "engine/time/time.h"
#include "tests/engine/net/local_http_server.h"

namespace {

using testing_support::LocalHttpServer;

// Polls on a steady clock, which changes to the system time don't disturb, and returns false if
// the limit passes first. Draining here is what lets completions run on the test thread.
bool WaitFor(const engine::HttpRequest& request, double limitSeconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!request.IsDone() && std::chrono::steady_clock::now() < until) {
        engine::MainThread().Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return request.IsDone();
}

// The peak resident size of this process so far, in bytes (VmHWM).
long PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // For a line such as "VmHWM:  51200 kB", substr(6) drops the label, stol skips the blanks and
    // stops at "kB", and 51200 * 1024 gives 52428800 bytes.
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) * 1024;
    // Reached when the file or the line is absent.
    return 0;
}

TEST(HttpLimits, OversizedEndlessAndNonHttpAnswersFailWithinTheTimeoutAndKeepMemoryLow) {
    engine::World world;
    LocalHttpServer server;
    ASSERT_NE(server.Port(), 0);
    // 3 << 20 is 3145728 bytes, which has to stay above kDefaultMaxBodyBytes for the "/big" case
    // to be refused.
    server.Answer("/big", 200, std::string(3 << 20, 'x'));  // declares its length
    // Asked for with limits of 1000 and 999, which pins the boundary to the byte.
    server.Answer("/exact", 200, std::string(1000, 'y'));
    server.Endless("/endless");  // chunked: no length to refuse up front
    // The first address is plain http here, so the refusal has to come when the redirect is
    // followed, not from a check of the address passed to Get.
    server.Redirect("/to-file", "file:///etc/hostname");
    server.Redirect("/to-ftp", "ftp://127.0.0.1/x");

    struct Case {
        std::string url;
        std::size_t limit;
        bool ok;
        // An empty fragment accepts whatever error text comes, because find("") returns 0.
        const char* errorFragment;
    };
    const std::string base = server.BaseUrl();
    const Case cases[] = {
        {base + "/big", engine::kDefaultMaxBodyBytes, false, "larger than"},
        {base + "/endless", engine::kDefaultMaxBodyBytes, false, "larger than"},
        {base + "/exact", 1000, true, ""},  // exactly the limit is fine
        {base + "/exact", 999, false, "larger than"},
        {base + "/to-file", engine::kDefaultMaxBodyBytes, false, ""},
        {base + "/to-ftp", engine::kDefaultMaxBodyBytes, false, ""},
        {"file:///etc/hostname", engine::kDefaultMaxBodyBytes, false, "not an http(s) address"},
        {"FTP://127.0.0.1/x", engine::kDefaultMaxBodyBytes, false, "not an http(s) address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " limit " + std::to_string(c.limit));
        const auto start = std::chrono::steady_clock::now();
        engine::HttpRequest request = engine::Http().Get(
            c.url, nullptr, {.connectTimeoutSeconds = 2, .totalTimeoutSeconds = 2, .maxBodyBytes = c.limit});
        ASSERT_TRUE(WaitFor(request, 5.0));
        // 4 s leaves room above the 2 s total timeout and stays under the 5 s wait, so a late
        // finish is told apart from none.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 4.0);
        EXPECT_EQ(request.Response().IsSuccessStatus(), c.ok) << request.Response().error;
        if (!c.ok) {
            EXPECT_TRUE(request.Response().IsNetworkError());
            // Bytes received before the limit was passed must not be handed out as a partial body.
            EXPECT_TRUE(request.Response().body.empty());
            EXPECT_NE(request.Response().error.find(c.errorFragment), std::string::npos)
                << request.Response().error;
        }
    }
    // The peak never falls, so one check after the loop covers all the cases. 100L << 20 is
    // 104857600 bytes.
    EXPECT_LT(PeakResidentBytes(), 100L << 20);
}

TEST(HttpLimits, OnlyHttpAndHttpsAddressesAreAccepted) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {{"http://a/b", true},          {"HTTPS://a", true}, {"https://", true},
                          {"file:///etc/passwd", false}, {"ftp://a", false},  {"gopher://a", false},
                          {"httpx://a", false},          {"", false},         {"/VersionControl", false}};
    for (const Case& c : cases) EXPECT_EQ(engine::IsHttpUrl(c.url), c.accepted) << c.url;
}

}  // namespace
