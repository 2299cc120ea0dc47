#include "platform/CurlHttpClient.h"

#include "platform/NetworkHttp.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tenfold {

struct CurlHttpClient::Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    std::string body;
    std::string sent;               // the request body, kept alive for curl
    curl_slist* headers = nullptr;  // freed with the transfer
    std::size_t maxBody = 0;
    bool bodyTooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

long toMillis(double seconds) {
    if (!(seconds > 0)) return 1;  // 0 would mean "no time-out" to curl
    return static_cast<long>(std::min(std::ceil(seconds * 1000.0), 86400000.0));
}

std::string bodyCapText(std::size_t maxBody) {
    return "reply body exceeds the limit of " + std::to_string(maxBody) + " bytes";
}

}  // namespace

// Called by curl with the next piece of the body; returning less than given aborts the transfer.
std::size_t CurlHttpClient::appendBody(char* data, std::size_t size, std::size_t count, void* transfer) {
    auto* t = static_cast<Transfer*>(transfer);
    const std::size_t n = size * count;
    if (n > t->maxBody - t->body.size()) {
        t->bodyTooLarge = true;
        return 0;
    }
    t->body.append(data, n);
    return n;
}

CurlHttpClient::CurlHttpClient(HttpLimits limits) : limits_(limits) {
    curl_global_init(CURL_GLOBAL_DEFAULT);  // reference-counted by curl; undone in the destructor
    multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    for (auto& t : transfers_) {
        curl_multi_remove_handle(multi_, t->easy);
        curl_easy_cleanup(t->easy);
        curl_slist_free_all(t->headers);
    }
    transfers_.clear();
    if (multi_) curl_multi_cleanup(multi_);
    curl_global_cleanup();
}

std::shared_ptr<HttpRequest> CurlHttpClient::get(const std::string& url) {
    HttpCall call;
    call.method = "GET";
    call.url = url;
    return start(call, true);
}

std::shared_ptr<HttpRequest> CurlHttpClient::send(const HttpCall& call) {
    return start(call, call.method == "GET" && call.body.empty() && call.headers.empty());
}

std::shared_ptr<HttpRequest> CurlHttpClient::start(const HttpCall& call, bool plainGet) {
    const std::string& url = call.url;
    auto request = std::make_shared<HttpRequest>(url);
    CURL* easy = multi_ ? curl_easy_init() : nullptr;
    if (!easy) {
        failedToStart_.push_back(request);
        return request;
    }
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->easy = easy;
    t->maxBody = limits_.maxBodyBytes;

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    if (plainGet) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        t->sent = call.body;
        if (call.method == "POST") {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->sent.c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->sent.size()));
        } else {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, call.method.c_str());
        }
        for (const std::string& h : call.headers) t->headers = curl_slist_append(t->headers, h.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, toMillis(limits_.connectTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, toMillis(limits_.totalTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Tenfold");

    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        curl_slist_free_all(t->headers);
        failedToStart_.push_back(request);
        return request;
    }
    transfers_.push_back(std::move(t));
    return request;
}

void CurlHttpClient::poll() {
    for (auto& r : std::exchange(failedToStart_, {})) {
        HttpResponse failed;
        failed.error = "the request could not be started";
        r->complete(std::move(failed));
    }
    dropAbandoned();
    if (transfers_.empty()) return;

    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (t) finish(*t, static_cast<int>(msg->data.result));
    }
    std::erase_if(transfers_, [](const auto& t) { return t->easy == nullptr; });
}

void CurlHttpClient::finish(Transfer& t, int curlCode) {
    const auto code = static_cast<CURLcode>(curlCode);
    HttpResponse r;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (code != CURLE_OK) {
        if (t.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED)
            r.error = bodyCapText(t.maxBody);
        else
            r.error = t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(code));
    } else if (r.status < 200 || r.status > 299) {
        r.error = "HTTP " + std::to_string(r.status);
    } else {
        r.ok = true;
        r.body = std::move(t.body);
    }
    curl_multi_remove_handle(multi_, t.easy);
    curl_easy_cleanup(t.easy);
    curl_slist_free_all(t.headers);
    t.headers = nullptr;
    t.easy = nullptr;
    t.request->complete(std::move(r));
}

void CurlHttpClient::dropAbandoned() {
    // Nobody holds the request any more (its routine ended): stop the transfer.
    std::erase_if(transfers_, [this](const auto& t) {
        if (t->request.use_count() > 1) return false;
        curl_multi_remove_handle(multi_, t->easy);
        curl_easy_cleanup(t->easy);
        curl_slist_free_all(t->headers);
        return true;
    });
}

std::unique_ptr<HttpClient> makeNetworkHttpClient() {
    return std::make_unique<CurlHttpClient>();
}

}  // namespace tenfold
