#include "tests/engine/net/local_http_server.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace testing_support {

struct LocalHttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Atomic because handlers raise it on server threads while the test thread reads it through
    // RequestCount.
    std::atomic<int> requests{0};
    std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
};

LocalHttpServer::LocalHttpServer() : impl_(std::make_unique<Impl>()) {
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    // A failed bind is turned into port 0 and no thread is started, which is why the destructor
    // tests joinable().
    if (impl_->port <= 0) {
        impl_->port = 0;
        return;
    }
    // Binding came first, so the port is already known here. The constructor then waits for
    // is_running, so a test can connect as soon as it returns.
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalHttpServer::~LocalHttpServer() {
    {
        // Setting the flag under the mutex keeps a handler from missing the wake-up between
        // testing the flag and going to sleep.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->stopped.notify_all();
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

void LocalHttpServer::Answer(const std::string& path, int status, std::string body, std::string contentType) {
    // The handler keeps its own copies of the status, body and content type, so the caller's
    // strings may go away.
    impl_->server.Get(path,
                      [this, status, body, contentType](const httplib::Request&, httplib::Response& res) {
                          ++impl_->requests;
                          res.status = status;
                          res.set_content(body, contentType.c_str());
                      });
}

void LocalHttpServer::Stall(const std::string& path) {
    impl_->server.Get(path, [this](const httplib::Request&, httplib::Response& res) {
        // Counted before the wait, so a test can poll RequestCount to learn that the request has
        // reached the handler.
        ++impl_->requests;
        std::unique_lock lock(impl_->mutex);
        // The wait gives up the mutex while asleep, so the destructor can take it. It ends at once
        // if stopping is already set, and after 20 s at the latest.
        impl_->stopped.wait_for(lock, std::chrono::seconds(20), [this] { return impl_->stopping; });
        res.status = 200;
        res.set_content("{}", "application/json");
    });
}

void LocalHttpServer::Endless(const std::string& path) {
    impl_->server.Get(path, [this](const httplib::Request&, httplib::Response& res) {
        ++impl_->requests;
        res.status = 200;
        res.set_chunked_content_provider("application/json", [this](std::size_t, httplib::DataSink& sink) {
            static const std::string kBlock(64 * 1024, ' ');
            {
                // Tested before each block and released before the write, so a slow client does
                // not hold up the destructor's lock.
                std::lock_guard lock(impl_->mutex);
                if (impl_->stopping) return false;
            }
            return sink.write(kBlock.data(), kBlock.size());  // false once the client hung up
        });
    });
}

void LocalHttpServer::Redirect(const std::string& path, std::string location) {
    impl_->server.Get(path, [this, location](const httplib::Request&, httplib::Response& res) {
        ++impl_->requests;
        res.set_redirect(location, 302);
    });
}

int LocalHttpServer::Port() const {
    return impl_->port;
}
std::string LocalHttpServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port);
}
int LocalHttpServer::RequestCount() const {
    return impl_->requests.load();
}

int UnusedLocalPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system to pick a free port, and getsockname then reads which one it chose.
    addr.sin_port = 0;
    int port = 1;
    socklen_t len = sizeof(addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
        port = ntohs(addr.sin_port);
    }
    ::close(fd);
    // Still 1 if bind or getsockname failed, the same fallback as for a failed socket call.
    return port;
}

}  // namespace testing_support
