// The web build's network: the browser's fetch, to the page's own origin (the game's services serve
// the page too, so no request crosses origins). Requests complete in poll(), on the main loop, as
// curl's do on the desktop.
#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/NetworkHttp.h"

namespace tenfold {
namespace {

struct Finished {
    int id = 0;
    HttpResponse response;
};

std::vector<Finished>& finished() {
    static std::vector<Finished> list;  // filled by the browser between frames, read by poll()
    return list;
}

// The path and query of a URL: the same service on the page's origin.
std::string onThisOrigin(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    const auto path = url.find('/', scheme + 3);
    return path == std::string::npos ? std::string("/") : url.substr(path);
}

}  // namespace
}  // namespace tenfold

extern "C" EMSCRIPTEN_KEEPALIVE void tenfold_http_done(int id, int status, const char* body, int length,
                                                       const char* error) {
    tenfold::Finished f;
    f.id = id;
    f.response.status = status;
    if (error && *error) {
        f.response.error = error;
    } else if (status < 200 || status > 299) {
        f.response.error = "HTTP " + std::to_string(status);
    } else {
        f.response.ok = true;
        f.response.body.assign(body, static_cast<std::size_t>(length));
    }
    tenfold::finished().push_back(std::move(f));
}

// Starts a fetch with a time-out and a cap on the body; the outcome comes back through
// tenfold_http_done.
// clang-format off
EM_JS(void, tenfold_http_start,
      (int id, const char* method, const char* url, const char* headers, const char* body, double timeout,
       int maxBody),
      {
          const m = UTF8ToString(method), u = UTF8ToString(url), b = UTF8ToString(body);
          const h = {};
          for (const line of UTF8ToString(headers).split("\n")) {
              const at = line.indexOf(":");
              if (at > 0) h[line.slice(0, at).trim()] = line.slice(at + 1).trim();
          }
          const abort = new AbortController();
          const timer = setTimeout(() => abort.abort(), timeout * 1000);
          const done = (status, text, error) => {
              clearTimeout(timer);
              const bytes = new TextEncoder().encode(text || "");
              const ptr = _malloc(bytes.length + 1);
              HEAPU8.set(bytes, ptr);
              const errLen = lengthBytesUTF8(error || "") + 1;
              const errPtr = _malloc(errLen);
              stringToUTF8(error || "", errPtr, errLen);
              _tenfold_http_done(id, status, ptr, bytes.length, errPtr);
              _free(ptr);
              _free(errPtr);
          };
          const init = {method : m, headers : h, signal : abort.signal, cache : "no-store"};
          if (m !== "GET" && m !== "HEAD") init.body = b;
          fetch(u, init)
              .then(r => r.text().then(t => {
                  if (t.length > maxBody)
                      done(r.status, "", "the reply is larger than " + maxBody + " bytes");
                  else
                      done(r.status, t, "");
              }))
              .catch(err => done(0, "", abort.signal.aborted ? "Timeout was reached" : "Cannot connect to destination host"));
      });
// clang-format on

namespace tenfold {
namespace {

class FetchHttpClient : public HttpClient {
public:
    std::shared_ptr<HttpRequest> get(const std::string& url) override {
        HttpCall call;
        call.method = "GET";
        call.url = url;
        return send(call);
    }

    std::shared_ptr<HttpRequest> send(const HttpCall& call) override {
        auto request = std::make_shared<HttpRequest>(call.url);
        const int id = ++lastId_;
        started_[id] = request;
        std::string headers;
        for (const auto& h : call.headers) headers += h + "\n";
        tenfold_http_start(id, call.method.c_str(), onThisOrigin(call.url).c_str(), headers.c_str(),
                           call.body.c_str(), limits_.totalTimeoutSeconds,
                           static_cast<int>(limits_.maxBodyBytes));
        return request;
    }

    void poll() override {
        auto done = std::move(finished());
        finished().clear();
        for (auto& f : done) {
            auto it = started_.find(f.id);
            if (it == started_.end()) continue;
            if (auto request = it->second.lock()) request->complete(std::move(f.response));
            started_.erase(it);
        }
    }

private:
    HttpLimits limits_;
    int lastId_ = 0;
    std::map<int, std::weak_ptr<HttpRequest>> started_;
};

}  // namespace

std::unique_ptr<HttpClient> makeNetworkHttpClient() {
    return std::make_unique<FetchHttpClient>();
}

}  // namespace tenfold
