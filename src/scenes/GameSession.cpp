#include "scenes/GameSession.h"

#include <cstdlib>

#include "core/ContentError.h"
#include "persistence/ServiceSettings.h"
#include "platform/CurlHttpClient.h"
#include "platform/Profile.h"
#include "platform/SqlitePrefStore.h"
#include "platform/SystemReachability.h"
#include "scenes/SceneCatalog.h"

namespace tenfold {
namespace {

// The scenario's network: answers the time services with a moment that moves with the device clock.
class ScenarioHttpClient : public HttpClient {
public:
    ScenarioHttpClient(Runtime*& runtime, std::optional<TimeSpan>& offset, bool& up)
        : runtime_(runtime), offset_(offset), up_(up) {}

    std::shared_ptr<HttpRequest> get(const std::string& url) override {
        auto req = std::make_shared<HttpRequest>(url);
        pending_.push_back(req);
        return req;
    }

    void poll() override {
        auto pending = std::move(pending_);
        pending_.clear();
        for (auto& req : pending) {
            HttpResponse r;
            const std::string path = FakeHttpClient::pathOf(req->url());
            if (!up_) {
                r.error = "Cannot resolve destination host";
            } else if ((path == "/time.php" || path == "/time/time.php") && offset_ && runtime_) {
                r.ok = true;
                r.status = 200;
                r.body = (runtime_->deviceClock().now() + *offset_).toServiceText();
            } else if (path == "/version.php") {
                r.ok = true;
                r.status = 200;
                r.body = std::to_string(runtime_ ? runtime_->app().version : 1);
            } else {
                r.error = "Cannot connect to destination host";
            }
            req->complete(std::move(r));
        }
    }

private:
    Runtime*& runtime_;
    std::optional<TimeSpan>& offset_;
    bool& up_;
    std::vector<std::shared_ptr<HttpRequest>> pending_;
};

class ScenarioReachability : public Reachability {
public:
    explicit ScenarioReachability(bool& up) : up_(up) {}
    bool reachable() const override { return up_; }

private:
    bool& up_;
};

}  // namespace

GameSession::~GameSession() {
    quit();
    runtime_.reset();
}

std::unique_ptr<PrefStore> GameSession::openStore(std::string& error) {
    if (options_.profileDir.empty() && !options_.useDefaultProfile)
        return std::make_unique<MemoryPrefStore>();
    auto profile =
        Profile::open(options_.profileDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), error);
    if (!profile) return nullptr;
    // The game's frames never wait for the disk: its store writes on a thread of its own.
    auto store = SqlitePrefStore::open(profile->storePath(), error, /*writeInBackground=*/true);
    if (!store) return nullptr;
    return store;
}

std::unique_ptr<GameSession> GameSession::open(const SessionOptions& options, std::string& error) {
    std::unique_ptr<GameSession> session(new GameSession(options));
    auto store = session->openStore(error);
    if (!store) return nullptr;
    if (!session->start(std::move(store), options.localStart, error)) return nullptr;
    return session;
}

bool GameSession::start(std::unique_ptr<PrefStore> store, std::optional<DateTime> localNow,
                        std::string& error) {
    RuntimeOptions ro;
    ro.seed = options_.seed;
    ro.prefs = std::move(store);
    ro.echoLog = options_.echoLog;
    if (options_.realClock) ro.deviceClock = std::make_unique<SystemDeviceClock>();
    if (options_.realNetwork) {
        ro.http = std::make_unique<CurlHttpClient>();
    } else {
        rtHandle_ = nullptr;
        ro.http = std::make_unique<ScenarioHttpClient>(rtHandle_, networkOffset_, networkUp_);
    }
    if (options_.realReachability)
        ro.reachability = std::make_unique<SystemReachability>();
    else
        ro.reachability = std::make_unique<ScenarioReachability>(networkUp_);
    runtime_ = std::make_unique<Runtime>(std::move(ro));
    rtHandle_ = runtime_.get();
    runtime_->app().systemLanguage = options_.systemLanguage;
    runtime_->app().forcedLanguage = options_.language;
    if (localNow)
        if (auto* manual = runtime_->manualDeviceClock()) manual->set(*localNow);
    try {
        scenes::installContent(*runtime_, options_.contentDir);
        runtime_->loadScene(options_.startScene);
    } catch (const ContentError& e) {
        error = e.what();
        runtime_.reset();
        return false;
    }
    quit_ = false;
    return true;
}

void GameSession::quit() {
    if (!runtime_ || quit_) return;
    runtime_->sendQuit();
    quit_ = true;
}

bool GameSession::restart(std::string& error) {
    quit();
    const DateTime localNow = closedClock_.value_or(runtime_->deviceClock().now());
    closedClock_.reset();
    std::unique_ptr<PrefStore> store;
    if (options_.profileDir.empty() && !options_.useDefaultProfile) {
        auto memory = std::make_unique<MemoryPrefStore>();
        memory->copyFrom(runtime_->prefs());
        store = std::move(memory);
        runtime_.reset();
    } else {
        runtime_.reset();  // closes the database before it is opened again
        store = openStore(error);
        if (!store) return false;
    }
    return start(std::move(store), options_.realClock ? std::nullopt : std::optional<DateTime>(localNow),
                 error);
}

void GameSession::setNetworkTime(std::optional<DateTime> moment) {
    if (!moment) {
        networkOffset_.reset();
        return;
    }
    networkOffset_ = *moment - runtime_->deviceClock().now();
}

void GameSession::setNetworkUp(bool up) {
    networkUp_ = up;
}

}  // namespace tenfold
