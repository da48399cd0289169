// engine/net/http_client.h: HTTP GETs over libcurl on a worker thread each, answered on the main thread
// through the world's dispatcher (MainThread()), so a completion runs between frames like any other work.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
struct HttpTransfer;
}

inline constexpr std::size_t kDefaultMaxBodyBytes = std::size_t{1} << 20;  // 1 MiB

// Only http:// and https:// addresses are fetched, for the first request and for every redirect.
[[nodiscard]] bool IsHttpUrl(std::string_view url);

struct HttpRequestOptions {
    double connectTimeoutSeconds = 5.0;  // giving up on reaching the server
    double totalTimeoutSeconds = 10.0;   // giving up on the whole answer, a stalled server included
    bool verifyPeer = true;              // certificate and host name checks; never switched off by the game
    // The largest body accepted; a longer answer stops at the limit and fails with a network error.
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
};

struct HttpResponse {
    bool networkOk = false;  // false: no HTTP answer at all (refused, timed out, bad address, cancelled)
    long status = 0;         // the HTTP status; 0 without an answer
    std::string body;        // the raw body bytes, whatever the status
    std::string error;       // curl's error text when !networkOk

    [[nodiscard]] bool IsNetworkError() const { return !networkOk; }
    [[nodiscard]] bool IsSuccessStatus() const { return networkOk && status >= 200 && status < 300; }
};

// A running or finished request. Copyable; dropping it does not cancel the request.
class HttpRequest {
public:
    HttpRequest() = default;
    // True once the completion was delivered on the main thread (or the request was cancelled).
    [[nodiscard]] bool IsDone() const;
    // The answer; meaningful once IsDone().
    [[nodiscard]] const HttpResponse& Response() const;
    // Stops the transfer; the completion then runs with a "cancelled" network error. No effect once done.
    void Cancel();
    [[nodiscard]] bool IsValid() const { return transfer_ != nullptr; }

private:
    friend class HttpClient;
    explicit HttpRequest(std::shared_ptr<detail::HttpTransfer> t) : transfer_(std::move(t)) {}
    std::shared_ptr<detail::HttpTransfer> transfer_;
};

class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    // Binds to the current world's dispatcher; make it through World::Service (see Http()).
    HttpClient();
    // Cancels every transfer still running and waits for its thread; their completions never run.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts one GET. `done` runs once, on the main thread, in a later dispatcher drain (never inside this
    // call), with the answer or the network error. An empty URL, or one that is not http(s), fails the same
    // way, without a thread.
    HttpRequest Get(std::string url, Completion done, HttpRequestOptions options = {});

    // Requests started and not yet delivered.
    [[nodiscard]] std::size_t Pending() const;

private:
    void Reap(bool all);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The current world's client, made on first use (main thread only).
HttpClient& Http();

}  // namespace engine
