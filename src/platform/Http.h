// Non-blocking HTTP: GETs, and requests with a method, headers and a body (the game services). A
// request is started, the platform completes it while frames run, and a routine awaits it with
// `co_await awaitHttp(request)`. Everything is polled on the main thread.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Routine.h"

namespace tenfold {

struct HttpResponse {
    bool ok = false;
    long status = 0;    // the HTTP status when a reply came, else 0
    std::string body;   // the body when ok
    std::string error;  // the error text when not ok
};

class HttpRequest {
public:
    bool done() const { return done_; }
    const HttpResponse& response() const { return response_; }
    const std::string& url() const { return url_; }

    // For back ends: the request completes with this response.
    void complete(HttpResponse r) {
        response_ = std::move(r);
        done_ = true;
    }
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

private:
    std::string url_;
    bool done_ = false;
    HttpResponse response_;
};

struct HttpLimits {
    double connectTimeoutSeconds = 5.0;
    double totalTimeoutSeconds = 10.0;
    std::size_t maxBodyBytes = 64 * 1024;
};

// A request with a method, headers and a body (the game services' calls).
struct HttpCall {
    std::string method = "POST";
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual std::shared_ptr<HttpRequest> get(const std::string& url) = 0;
    // A client that only reads (the scripted network of the driver) refuses at once.
    virtual std::shared_ptr<HttpRequest> send(const HttpCall& call) {
        auto request = std::make_shared<HttpRequest>(call.url);
        HttpResponse refused;
        refused.error = "this client sends no " + call.method + " requests";
        request->complete(std::move(refused));
        return request;
    }
    // Moves requests forward; called once per frame by the runtime, on the main thread.
    virtual void poll() = 0;
};

// Answers every request at the next poll; by path when a rule matches, else with an error.
class FakeHttpClient : public HttpClient {
public:
    struct Answer {
        bool ok = true;
        std::string body;
        std::string error;
    };
    void answer(const std::string& path, std::string body) {
        rules_[path] = Answer{true, std::move(body), {}};
    }
    void fail(const std::string& path, std::string error) {
        rules_[path] = Answer{false, {}, std::move(error)};
    }
    void failAll(std::string error) {
        defaultError_ = std::move(error);
        rules_.clear();
    }
    int requestCount(const std::string& path) const;

    std::shared_ptr<HttpRequest> get(const std::string& url) override;
    void poll() override;

    static std::string pathOf(const std::string& url);

private:
    std::map<std::string, Answer> rules_;
    std::string defaultError_ = "Cannot connect to destination host";
    std::vector<std::shared_ptr<HttpRequest>> pending_;
    std::map<std::string, int> counts_;
};

// co_await awaitHttp(req) suspends until the request is done and gives its response.
struct AwaitHttp {
    std::shared_ptr<HttpRequest> request;
    bool await_ready() const noexcept { return request->done(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        auto req = request;
        h.promise().waitUntil([req] { return req->done(); });
    }
    HttpResponse await_resume() const { return request->response(); }
};
inline AwaitHttp awaitHttp(std::shared_ptr<HttpRequest> request) {
    return AwaitHttp{std::move(request)};
}

}  // namespace tenfold
