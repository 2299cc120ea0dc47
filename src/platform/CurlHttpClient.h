// The real HTTP client: libcurl's multi interface, driven by poll() once per frame on the main
// thread. poll() never blocks; a request completes in the frame in which curl finishes it.
//
// Every transfer runs with the connect and total time-outs and the body cap of its HttpLimits,
// certificate and host checks on, and only http and https allowed (for redirects too). A reply
// whose status is not 2xx completes with the error "HTTP <status>".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Http.h"

namespace tenfold {

class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(HttpLimits limits = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<HttpRequest> get(const std::string& url) override;
    std::shared_ptr<HttpRequest> send(const HttpCall& call) override;
    void poll() override;

    const HttpLimits& limits() const { return limits_; }
    std::size_t pendingCount() const { return transfers_.size() + failedToStart_.size(); }

private:
    struct Api;
    struct Transfer;
    std::shared_ptr<HttpRequest> start(const HttpCall& call, bool plainGet);
    static std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* transfer);
    void finish(Transfer& t, int curlCode);
    void dropAbandoned();

    HttpLimits limits_;
    std::unique_ptr<Api> api_;
    void* multi_ = nullptr;  // CURLM*, kept opaque so users of this header need no curl headers
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::vector<std::shared_ptr<HttpRequest>> failedToStart_;
};

}  // namespace tenfold
