// tests/engine/net/local_http_server.h: a real HTTP server on 127.0.0.1 for tests, on its own thread.
// Routes answer with a fixed status and body, or stall until the server stops.
#pragma once

#include <memory>
#include <string>

namespace testing_support {

class LocalHttpServer {
public:
    // Starts listening on a free port; Port() is 0 when it could not.
    LocalHttpServer();
    ~LocalHttpServer();  // stops, releasing any stalled answer first
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void Answer(const std::string& path, int status, std::string body,
                std::string contentType = "application/json");
    // Accepts the request and never answers (until the server stops).
    void Stall(const std::string& path);
    // Answers 200 with a chunked body that never ends (until the client hangs up or the server stops).
    void Endless(const std::string& path);
    // Answers 302 with the location given (any scheme).
    void Redirect(const std::string& path, std::string location);

    [[nodiscard]] int Port() const;
    [[nodiscard]] std::string BaseUrl() const;  // "http://127.0.0.1:<port>"
    [[nodiscard]] int RequestCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A port nothing listens on (bound once, then released).
int UnusedLocalPort();

}  // namespace testing_support
