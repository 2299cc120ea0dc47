/*
 * Answers GETs from scripted rules instead of a network. get() only queues the request and counts
 * its path; poll() completes what was queued, so a caller sees no answer before then.
 */
#include "platform/Http.h"

namespace tenfold {

// Drops host and query, so "host/time?x=1" gives "/time" and a bare host gives "/".
std::string FakeHttpClient::pathOf(const std::string& url) {
    const auto scheme = url.find("://");
    const auto start = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (start == std::string::npos) return "/";
    const auto query = url.find('?', start);
    return url.substr(start, query == std::string::npos ? std::string::npos : query - start);
}

std::shared_ptr<HttpRequest> FakeHttpClient::get(const std::string& url) {
    auto req = std::make_shared<HttpRequest>(url);
    pending_.push_back(req);
    ++counts_[pathOf(url)];
    return req;
}

int FakeHttpClient::requestCount(const std::string& path) const {
    auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
}

void FakeHttpClient::poll() {
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& req : pending) {
        // Rules are looked up here and not in get(), so a rule set after the request started still
        // decides its answer.
        auto it = rules_.find(pathOf(req->url()));
        HttpResponse r;
        if (it == rules_.end()) {
            r.error = defaultError_;
        } else if (it->second.ok) {
            r.ok = true;
            r.status = 200;
            r.body = it->second.body;
        } else {
            r.error = it->second.error;
        }
        req->complete(std::move(r));
    }
}

}  // namespace tenfold
