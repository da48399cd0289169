/*
 * Runs the engine's HTTP client against a real loopback server and checks what reaches the caller:
 * a status and body, a network error, or a cancellation. Get returns a request handle at once,
 * while the transfer goes on elsewhere. Its completion is delivered through the main-thread queue,
 * so the test thread has to keep draining that queue, which WaitFor does between short sleeps.
 * Stalled routes hold a transfer open so that timeouts, Cancel and the destruction of the World
 * can be tried in mid-flight.
 */
#include "engine/net/http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/world.h"
#include "engine/time/time.h"
#include "tests/engine/net/local_http_server.h"

namespace {

using testing_support::LocalHttpServer;

// Drains the main-thread queue until the request is answered or the wall-clock limit passes.
bool WaitFor(const engine::HttpRequest& request, double limitSeconds = 5.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!request.IsDone() && std::chrono::steady_clock::now() < until) {
        engine::MainThread().Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return request.IsDone();
}

TEST(HttpClient, DeliversStatusAndBodyOnTheMainThreadOnly) {
    engine::World world;
    LocalHttpServer server;
    ASSERT_NE(server.Port(), 0);
    server.Answer("/ok", 200, R"({"a":1})");
    server.Answer("/missing", 404, R"({"error":"no such file"})");

    struct Case {
        const char* path;
        long status;
        const char* body;
        bool success;
    };
    const Case cases[] = {{"/ok", 200, R"({"a":1})", true},
                          {"/missing", 404, R"({"error":"no such file"})", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The completion captures these locals by reference, so they have to live until WaitFor
        // has seen the request finish.
        int calls = 0;
        std::thread::id caller;
        engine::HttpRequest request =
            engine::Http().Get(server.BaseUrl() + c.path, [&](const engine::HttpResponse& r) {
                ++calls;
                caller = std::this_thread::get_id();
                EXPECT_EQ(r.status, c.status);
            });
        EXPECT_EQ(calls, 0);  // never inside Get
        ASSERT_TRUE(WaitFor(request));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(caller, std::this_thread::get_id());
        EXPECT_TRUE(request.Response().networkOk);
        EXPECT_EQ(request.Response().body, c.body);
        EXPECT_EQ(request.Response().IsSuccessStatus(), c.success);
    }
    // Both requests are done by now, the 404 included, so neither may still be counted as pending.
    EXPECT_EQ(engine::Http().Pending(), 0u);
}

TEST(HttpClient, NetworkFailuresAreReportedAsErrorsNotAnswers) {
    engine::World world;
    LocalHttpServer stalled;
    stalled.Stall("/slow");
    struct Case {
        std::string url;
        engine::HttpRequestOptions options;
        // Serves twice: as the limit for WaitFor and as the upper bound on the measured time.
        double maxSeconds;
    };
    // The stalled route accepts the connection, so it is the 0.3 s total limit that ends that
    // case, well inside its 4 s bound.
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(testing_support::UnusedLocalPort()) + "/x",
         {},
         4.0},  // refused
        {stalled.BaseUrl() + "/slow", {.connectTimeoutSeconds = 0.5, .totalTimeoutSeconds = 0.3}, 4.0},
        {"", {}, 1.0},  // nothing to ask
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto start = std::chrono::steady_clock::now();
        engine::HttpRequest request = engine::Http().Get(c.url, nullptr, c.options);
        ASSERT_TRUE(WaitFor(request, c.maxSeconds));
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                  c.maxSeconds);
        EXPECT_TRUE(request.Response().IsNetworkError());
        // Status 0 marks that no HTTP answer arrived, unlike the 404 above, which has networkOk
        // set and a body.
        EXPECT_EQ(request.Response().status, 0);
        EXPECT_FALSE(request.Response().error.empty());
        EXPECT_FALSE(request.Response().IsSuccessStatus());
    }
}

TEST(HttpClient, CancelEndsAStalledTransferWithACancelledError) {
    engine::World world;
    LocalHttpServer stalled;
    stalled.Stall("/slow");
    engine::HttpRequest request = engine::Http().Get(stalled.BaseUrl() + "/slow", nullptr);
    while (stalled.RequestCount() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The server has counted the request by now, so the cancel meets a transfer in progress and
    // not one still waiting to start.
    request.Cancel();
    ASSERT_TRUE(WaitFor(request, 3.0));
    EXPECT_EQ(request.Response().error, "cancelled");
}

TEST(HttpClient, DestroyingTheWorldMidTransferNeverRunsTheCompletion) {
    // Declared outside the inner scope so that it outlives the World: the route is still stalled
    // while the World is torn down.
    LocalHttpServer stalled;
    stalled.Stall("/slow");
    bool ran = false;
    {
        engine::World world;
        (void)engine::Http().Get(stalled.BaseUrl() + "/slow",
                                 [&ran](const engine::HttpResponse&) { ran = true; });
        while (stalled.RequestCount() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }  // joins the worker without waiting for the server
    // Drain is not called in this test, so the check covers the worker thread and the teardown
    // itself.
    EXPECT_FALSE(ran);
}

TEST(HttpClient, HttpsRefusesAServerWithoutAValidCertificate) {
    engine::World world;
    LocalHttpServer plain;  // speaks plain HTTP: a TLS handshake against it must fail, never fall back
    plain.Answer("/ok", 200, "{}");
    engine::HttpRequest request =
        engine::Http().Get("https://127.0.0.1:" + std::to_string(plain.Port()) + "/ok", nullptr,
                           {.connectTimeoutSeconds = 2, .totalTimeoutSeconds = 3});
    // The 3 s total limit lies inside this 5 s wait, so even a handshake that hangs would end as a
    // finished request.
    ASSERT_TRUE(WaitFor(request, 5.0));
    EXPECT_TRUE(request.Response().IsNetworkError());
}

}  // namespace
