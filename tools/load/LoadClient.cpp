/*
 * Sends JSON POSTs through one curl handle that lives as long as the client, which lets libcurl
 * reuse the connection between calls. Each call blocks until the answer or the timeout. A handle
 * must not be used by two threads at once, so each thread needs its own client.
 */
#include "LoadClient.h"

#include <curl/curl.h>

namespace tenfold::load {
namespace {

// libcurl may call this several times for one body; returning any other count than it passed would
// abort the transfer.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

}  // namespace

LoadClient::LoadClient(std::string baseUrl) : base_(std::move(baseUrl)), curl_(curl_easy_init()) {}

LoadClient::~LoadClient() {
    curl_easy_cleanup(static_cast<CURL*>(curl_));
}

LoadClient::Reply LoadClient::post(const std::string& route, const std::string& json,
                                   const std::string& token, const std::string& requestKey) {
    auto* curl = static_cast<CURL*>(curl_);
    Reply reply;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    if (!token.empty()) headers = curl_slist_append(headers, ("Authorization: Bearer " + token).c_str());
    if (!requestKey.empty()) headers = curl_slist_append(headers, ("Idempotency-Key: " + requestKey).c_str());
    const std::string url = base_ + "/games/" + route;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps only the pointer; `json` outlives the transfer because the call below blocks.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, json.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(json.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 10000L);
    // Without this, timeouts may use signals, which do not go with many threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TCP_NODELAY, 1L);
    if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_slist_free_all(headers);
    return reply;
}

}  // namespace tenfold::load
