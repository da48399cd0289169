#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <mutex>
#include <new>
#include <thread>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "engine/time/worker_pool.h"

namespace engine {

namespace detail {

struct HttpTransfer {
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};  // the worker is done with curl (the thread may be joined)
    bool done = false;                  // main thread: the completion was delivered
    HttpResponse response;
};

}  // namespace detail

namespace {

void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Log::Error("net: curl_global_init failed");
    });
}

// Where the body goes, with its limit. Returning less than was offered makes curl stop the transfer.
struct BodySink {
    std::string body;
    std::size_t limit = kDefaultMaxBodyBytes;
    bool overLimit = false;
    bool outOfMemory = false;
};

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const std::size_t n = size * count;
    if (n > sink->limit - sink->body.size()) {
        sink->overLimit = true;
        return 0;
    }
    try {
        sink->body.append(data, n);
    } catch (const std::bad_alloc&) {
        sink->outOfMemory = true;  // never thrown through curl's C frames
        return 0;
    }
    return n;
}

int CheckCancelled(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<detail::HttpTransfer*>(user)->cancelled.load() ? 1 : 0;
}

long ToMillis(double seconds) {
    return seconds <= 0.0 ? 0L : static_cast<long>(seconds * 1000.0 + 0.5);
}

// Runs on the worker: one blocking transfer. Fills only `out`, so the main thread never races it.
HttpResponse PerformChecked(const std::string& url, const HttpRequestOptions& options,
                            detail::HttpTransfer& transfer) {
    HttpResponse out;
    BodySink sink;
    sink.limit = options.maxBodyBytes;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        out.error = "curl_easy_init failed";
        return out;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // No file://, ftp:// or other scheme, neither asked for nor reached by a redirect.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A declared length past the limit is refused before any byte; an undeclared one is cut by AppendBody.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // timeouts without SIGALRM: we run on a worker thread
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, ToMillis(options.connectTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, ToMillis(options.totalTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, options.verifyPeer ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, options.verifyPeer ? 2L : 0L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CheckCancelled);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        out.networkOk = true;
        out.body = std::move(sink.body);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
    } else {
        out.networkOk = false;
        out.status = 0;
        if (code == CURLE_ABORTED_BY_CALLBACK) {
            out.error = "cancelled";
        } else if (sink.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
            out.error = fmt::format("the answer is larger than the {}-byte limit", options.maxBodyBytes);
        } else if (sink.outOfMemory) {
            out.error = "out of memory";
        } else {
            out.error = errorText[0] != '\0' ? std::string(errorText) : std::string(curl_easy_strerror(code));
        }
    }
    curl_easy_cleanup(curl);
    return out;
}

// An allocation failure anywhere in the transfer is a failed download, never an exception on the worker.
HttpResponse Perform(const std::string& url, const HttpRequestOptions& options,
                     detail::HttpTransfer& transfer) noexcept {
    try {
        return PerformChecked(url, options, transfer);
    } catch (...) {
        HttpResponse out;
        try {
            out.error = "out of memory";
        } catch (...) {
        }
        return out;
    }
}

}  // namespace

bool IsHttpUrl(std::string_view url) {
    auto startsWith = [url](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

struct HttpClient::Impl {
    struct Worker {
        std::shared_ptr<detail::HttpTransfer> transfer;
        std::thread thread;
    };
    Dispatcher* dispatcher = nullptr;
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
    std::vector<Worker> workers;
    std::size_t pending = 0;
};

bool HttpRequest::IsDone() const {
    return transfer_ == nullptr || transfer_->done;
}

const HttpResponse& HttpRequest::Response() const {
    static const HttpResponse kNone{.networkOk = false, .status = 0, .body = "", .error = "no request"};
    return transfer_ != nullptr ? transfer_->response : kNone;
}

void HttpRequest::Cancel() {
    if (transfer_ != nullptr && !transfer_->done) transfer_->cancelled.store(true);
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    GlobalInitOnce();
    // Fetched now so the dispatcher is created first and therefore outlives this client in the world.
    impl_->dispatcher = &MainThread();
}

HttpClient::~HttpClient() {
    impl_->alive->store(false);
    for (Impl::Worker& w : impl_->workers) w.transfer->cancelled.store(true);
    Reap(true);
}

void HttpClient::Reap(bool all) {
    auto& workers = impl_->workers;
    for (auto it = workers.begin(); it != workers.end();) {
        if (all || it->transfer->finished.load()) {
            if (it->thread.joinable()) it->thread.join();
            it = workers.erase(it);
        } else {
            ++it;
        }
    }
}

HttpRequest HttpClient::Get(std::string url, Completion done, HttpRequestOptions options) {
    Reap(false);
    auto transfer = std::make_shared<detail::HttpTransfer>();
    Dispatcher* dispatcher = impl_->dispatcher;
    std::shared_ptr<std::atomic<bool>> alive = impl_->alive;
    std::size_t* pending = &impl_->pending;
    ++impl_->pending;

    // Delivery on the main thread: the response is moved in only here, so readers never see it half-made.
    auto deliver = [transfer, alive, pending, done = std::move(done)](HttpResponse response) mutable {
        return [transfer, alive, pending, done = std::move(done), response = std::move(response)]() mutable {
            if (!alive->load()) return;  // the client (and its world) is going away
            --*pending;
            transfer->response = std::move(response);
            transfer->done = true;
            if (done) done(transfer->response);
        };
    };

    if (url.empty() || !IsHttpUrl(url)) {
        transfer->finished.store(true);
        dispatcher->Post(
            deliver(HttpResponse{.networkOk = false,
                                 .status = 0,
                                 .body = "",
                                 .error = url.empty() ? "empty URL" : "not an http(s) address"}));
        return HttpRequest(transfer);
    }
    // Counted as background work until its answer is posted, so a headless frame can wait for it.
    std::thread thread([transfer, dispatcher, url = std::move(url), options, deliver = std::move(deliver),
                        work = std::make_unique<BackgroundWork::Token>()]() mutable {
        HttpResponse response = Perform(url, options, *transfer);
        dispatcher->Post(deliver(std::move(response)));
        work.reset();
        transfer->finished.store(true);
    });
    impl_->workers.push_back({transfer, std::move(thread)});
    return HttpRequest(transfer);
}

std::size_t HttpClient::Pending() const {
    return impl_->pending;
}

HttpClient& Http() {
    return World::Current()->Service<HttpClient>();
}

}  // namespace engine
