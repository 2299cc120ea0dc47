/*
 * Runs HTTP requests on curl's multi interface without blocking the caller. Starting a request
 * sets up an easy handle and keeps a Transfer in transfers_; poll() then moves the transfers on
 * and completes the HttpRequest shared with the caller. A Transfer does not free its curl handle
 * or header list itself, so whatever code retires one must free both. Requests that cannot start
 * wait in failedToStart_, so their failure too arrives from poll(). A non-null multi_ implies that
 * the library is open.
 */
#include "platform/CurlHttpClient.h"

#include "platform/NetworkHttp.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

namespace tenfold {

// libcurl, opened when the first client is made rather than linked: a game that never goes online
// (a screenshot, a test on the scenario's network) starts without curl and the two dozen libraries
// it brings (TLS, Kerberos, LDAP, SSH, ...), about a twentieth of the client's start.
struct CurlHttpClient::Api {
    void* library = nullptr;
    CURLcode (*global_init)(long) = nullptr;
    void (*global_cleanup)() = nullptr;
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_cleanup)(CURLM*) = nullptr;
    CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
    CURL* (*easy_init)() = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;

    // Every function found, or none kept (the client then fails each request).
    bool open() {
        // RTLD_NOW resolves the library's symbols here, so an unusable library fails at this point
        // and not at some later call.
        library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) return false;
        auto find = [this](auto& fn, const char* name) {
            // dlsym knows only names, so each field's declared signature must match curl's own;
            // nothing checks the cast.
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(library, name));
            return fn != nullptr;
        };
        if (find(global_init, "curl_global_init") && find(global_cleanup, "curl_global_cleanup") &&
            find(multi_init, "curl_multi_init") && find(multi_cleanup, "curl_multi_cleanup") &&
            find(multi_add_handle, "curl_multi_add_handle") &&
            find(multi_remove_handle, "curl_multi_remove_handle") &&
            find(multi_perform, "curl_multi_perform") && find(multi_info_read, "curl_multi_info_read") &&
            find(easy_init, "curl_easy_init") && find(easy_cleanup, "curl_easy_cleanup") &&
            find(easy_setopt, "curl_easy_setopt") && find(easy_getinfo, "curl_easy_getinfo") &&
            find(easy_strerror, "curl_easy_strerror") && find(slist_append, "curl_slist_append") &&
            find(slist_free_all, "curl_slist_free_all"))
            return true;
        dlclose(library);
        // A null library tells both destructors that there is nothing to close or undo.
        library = nullptr;
        return false;
    }
    ~Api() {
        if (library) dlclose(library);
    }
};

// curl keeps raw pointers into this object, so it is held by unique_ptr: its address stays the
// same when transfers_ grows.
struct CurlHttpClient::Transfer {
    std::shared_ptr<HttpRequest> request;
    // Null once finish() has released it, which marks the entry for removal in poll().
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
    // Rounding up keeps a tiny limit from becoming 0: 0.0004 s gives 0.4, then 1 ms. The cap of
    // 86400000 ms (24 hours) keeps the cast in range.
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
    // The body never grows past maxBody, so the subtraction cannot wrap. With a cap of 65536 and
    // 65000 bytes held, 536 more fit and 537 abort.
    if (n > t->maxBody - t->body.size()) {
        t->bodyTooLarge = true;
        return 0;
    }
    t->body.append(data, n);
    return n;
}

CurlHttpClient::CurlHttpClient(HttpLimits limits) : limits_(limits), api_(std::make_unique<Api>()) {
    if (!api_->open()) return;               // every request fails to start
    api_->global_init(CURL_GLOBAL_DEFAULT);  // reference-counted by curl; undone in the destructor
    multi_ = api_->multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    // Handles leave the multi handle before they are cleaned up, and the multi handle goes after
    // them. These requests are not completed: done() stays false for anyone still holding one.
    for (auto& t : transfers_) {
        api_->multi_remove_handle(multi_, t->easy);
        api_->easy_cleanup(t->easy);
        api_->slist_free_all(t->headers);
    }
    transfers_.clear();
    if (multi_) api_->multi_cleanup(multi_);
    // Must run before api_ is destroyed, since that closes the library this function lives in.
    if (api_->library) api_->global_cleanup();
}

std::shared_ptr<HttpRequest> CurlHttpClient::get(const std::string& url) {
    HttpCall call;
    call.method = "GET";
    call.url = url;
    return start(call, true);
}

std::shared_ptr<HttpRequest> CurlHttpClient::send(const HttpCall& call) {
    // Only a bare GET takes the same path as get(); one with a header, for example, goes through
    // the custom-method branch.
    return start(call, call.method == "GET" && call.body.empty() && call.headers.empty());
}

std::shared_ptr<HttpRequest> CurlHttpClient::start(const HttpCall& call, bool plainGet) {
    const std::string& url = call.url;
    auto request = std::make_shared<HttpRequest>(url);
    // multi_ is null when the library did not open, and testing it first keeps the unset easy_init
    // pointer from being called.
    CURL* easy = multi_ ? api_->easy_init() : nullptr;
    if (!easy) {
        failedToStart_.push_back(request);
        return request;
    }
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->easy = easy;
    t->maxBody = limits_.maxBodyBytes;

    api_->easy_setopt(easy, CURLOPT_URL, url.c_str());
    if (plainGet) {
        api_->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        t->sent = call.body;
        if (call.method == "POST") {
            api_->easy_setopt(easy, CURLOPT_POST, 1L);
            // curl does not copy this buffer, so it must point at t->sent and not at the caller's
            // call.body. The explicit size below lets the body contain zero bytes.
            api_->easy_setopt(easy, CURLOPT_POSTFIELDS, t->sent.c_str());
            api_->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->sent.size()));
        } else {
            api_->easy_setopt(easy, CURLOPT_CUSTOMREQUEST, call.method.c_str());
        }
        for (const std::string& h : call.headers) t->headers = api_->slist_append(t->headers, h.c_str());
        // curl keeps the pointer to this list, so the list is freed only after the easy handle.
        api_->easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
    }
    api_->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &appendBody);
    api_->easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    api_->easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
    // Lets poll() get from a finished easy handle back to its Transfer.
    api_->easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    // Keeps curl from using signals for time-outs, which would affect the whole process.
    api_->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    api_->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, toMillis(limits_.connectTimeoutSeconds));
    api_->easy_setopt(easy, CURLOPT_TIMEOUT_MS, toMillis(limits_.totalTimeoutSeconds));
    // Refuses a reply early when its size is announced; appendBody() enforces the cap when it is
    // not.
    api_->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBodyBytes));
    api_->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    api_->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api_->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    api_->easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
    api_->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    api_->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    api_->easy_setopt(easy, CURLOPT_USERAGENT, "Tenfold");

    if (api_->multi_add_handle(multi_, easy) != CURLM_OK) {
        // The handle never joined multi_, so it needs no removal, but it must be freed here
        // because t is not stored.
        api_->easy_cleanup(easy);
        api_->slist_free_all(t->headers);
        failedToStart_.push_back(request);
        return request;
    }
    transfers_.push_back(std::move(t));
    return request;
}

void CurlHttpClient::poll() {
    // Taking the list out leaves it empty, so each failure is reported once. The status stays 0,
    // as no reply came.
    for (auto& r : std::exchange(failedToStart_, {})) {
        HttpResponse failed;
        failed.error = "the request could not be started";
        r->complete(std::move(failed));
    }
    dropAbandoned();
    if (transfers_.empty()) return;

    int running = 0;
    // appendBody() runs inside this call, as data arrives.
    api_->multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* msg = api_->multi_info_read(multi_, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        api_->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        // msg must not be read after finish(), because removing the handle invalidates it.
        if (t) finish(*t, static_cast<int>(msg->data.result));
    }
    std::erase_if(transfers_, [](const auto& t) { return t->easy == nullptr; });
}

void CurlHttpClient::finish(Transfer& t, int curlCode) {
    const auto code = static_cast<CURLcode>(curlCode);
    HttpResponse r;
    api_->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (code != CURLE_OK) {
        // An abort by appendBody() reaches here as a general write error, so the flag is what
        // identifies the cap as the cause.
        if (t.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED)
            r.error = bodyCapText(t.maxBody);
        else
            r.error = t.errorText[0] ? std::string(t.errorText) : std::string(api_->easy_strerror(code));
    } else if (r.status < 200 || r.status > 299) {
        // The body is not handed on: a 404 page yields only "HTTP 404".
        r.error = "HTTP " + std::to_string(r.status);
    } else {
        r.ok = true;
        r.body = std::move(t.body);
    }
    // The status and error text were read above, while the handle was still alive.
    api_->multi_remove_handle(multi_, t.easy);
    api_->easy_cleanup(t.easy);
    api_->slist_free_all(t.headers);
    t.headers = nullptr;
    t.easy = nullptr;
    t.request->complete(std::move(r));
}

void CurlHttpClient::dropAbandoned() {
    // Nobody holds the request any more (its routine ended): stop the transfer.
    std::erase_if(transfers_, [this](const auto& t) {
        // A count of one is the Transfer's own reference, so discarding the pointer that send()
        // returned cancels the request at the next poll().
        if (t->request.use_count() > 1) return false;
        api_->multi_remove_handle(multi_, t->easy);
        api_->easy_cleanup(t->easy);
        api_->slist_free_all(t->headers);
        return true;
    });
}

std::unique_ptr<HttpClient> makeNetworkHttpClient() {
    // Uses the HttpLimits defaults: 5 s to connect, 10 s in total and 64 KiB of body.
    return std::make_unique<CurlHttpClient>();
}

}  // namespace tenfold
