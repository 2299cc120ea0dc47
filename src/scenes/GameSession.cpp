/*
 * Runs one game at a time: a store is opened, handed to a new Runtime, given its content and first
 * scene, and later quit and closed so that the next game can start. Opening, restarting, restoring
 * a backup and importing a save text all end in start, which builds the runtime from the session's
 * options. The order at a change of game matters: quit saves and may take a backup, the clock and
 * the failed commits are read from the old runtime, and only then is it destroyed and the store
 * opened again. The scenario's network and the shelf's callbacks refer back to the session, so the
 * runtime must go first.
 */
#include "scenes/GameSession.h"

#include <cstdlib>
#include <utility>

#include "comfort/SaveText.h"
#include "comfort/SaveTransfer.h"
#include "core/ContentError.h"
#include "core/SaveCatalog.h"
#include "persistence/Save.h"
#include "persistence/ServiceSettings.h"
#include "platform/NetworkHttp.h"
#include "platform/Profile.h"
#include "platform/SqlitePrefStore.h"
#include "platform/StoreShelf.h"
#include "platform/SystemReachability.h"
#include "scenes/SceneCatalog.h"

namespace tenfold {
namespace {

// The scenario's network: answers the time services with a moment that moves with the device clock,
// and the game services from memory.
class ScenarioHttpClient : public HttpClient {
public:
    // The references are to members of the session, so a change there shows in the next answer.
    // The runtime comes as a reference to a pointer because this client is built before the
    // Runtime that takes it; start fills the pointer in afterwards.
    ScenarioHttpClient(Runtime*& runtime, std::optional<TimeSpan>& offset, bool& up,
                       ScenarioGameService& games)
        : runtime_(runtime), offset_(offset), up_(up), games_(games) {}

    // The request is already complete when it is returned, unlike one from get, which waits for
    // poll. A POST to "/games/abc" reaches the game service as "abc".
    std::shared_ptr<HttpRequest> send(const HttpCall& call) override {
        auto req = std::make_shared<HttpRequest>(call.url);
        const std::string path = FakeHttpClient::pathOf(call.url);
        const std::string prefix = "/games/";
        if (!up_)
            req->complete(HttpResponse{false, 0, {}, "Cannot resolve destination host"});
        else if (call.method == "POST" && path.rfind(prefix, 0) == 0)
            req->complete(games_.answer(path.substr(prefix.size()), call.headers, call.body));
        else
            req->complete(HttpResponse{false, 0, {}, "Cannot connect to destination host"});
        return req;
    }

    std::shared_ptr<HttpRequest> get(const std::string& url) override {
        auto req = std::make_shared<HttpRequest>(url);
        // Kept open until the next poll, so the caller holds the request before its answer
        // arrives.
        pending_.push_back(req);
        return req;
    }

    void poll() override {
        // The list is moved out before anything completes, so a get made during a completion joins
        // the next poll and does not disturb this loop. The clear makes sure the moved-from list
        // is empty.
        auto pending = std::move(pending_);
        pending_.clear();
        for (auto& req : pending) {
            HttpResponse r;
            const std::string path = FakeHttpClient::pathOf(req->url());
            if (!up_) {
                // Without a network time set, the time services fall through to the last branch
                // and fail to connect, though the network counts as up.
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
    ScenarioGameService& games_;
    std::vector<std::shared_ptr<HttpRequest>> pending_;
};

// Reads the same flag as the scenario's HTTP client, so reachability and the requests agree about
// whether the network is up.
class ScenarioReachability : public Reachability {
public:
    explicit ScenarioReachability(bool& up) : up_(up) {}
    bool reachable() const override { return up_; }

private:
    bool& up_;
};

// Files on disk are named by the wall clock, whatever clock the game runs on.
DateTime wallNow() {
    return SystemDeviceClock().now();
}

}  // namespace

// The runtime is closed by hand because members are destroyed in reverse order: the network flag,
// the game service and the profile store would otherwise go before the runtime whose parts refer
// to them.
GameSession::~GameSession() {
    quit();
    runtime_.reset();
}

// Picks the store from the options: the platform's own opener first, then memory when no profile
// is asked for, else the profile folder. The profile store and the recovery of the previous start
// are dropped up front, so an early return leaves neither behind.
std::unique_ptr<PrefStore> GameSession::openStore(std::string& error, StoreFault* refusal) {
    profileStore_.reset();
    recovery_ = {};
    if (options_.openStore) {
        StoreRecovery recovery;
        auto store = options_.openStore(error, recovery);
        if (recovery.happened) recovery_ = recovery;
        return store;
    }
    if (options_.profileDir.empty() && !options_.useDefaultProfile)
        return std::make_unique<MemoryPrefStore>();
    auto profile =
        Profile::open(options_.profileDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), error);
    if (!profile) return nullptr;
    profileWarning_ = profile->warning();
    // The lock outlives a restart: reopening the same folder keeps the one already held, so the
    // folder is not released between two games. For another folder the old lock is let go before
    // the new one is taken.
    if (!profileLock_ || profileLock_->folder() != profile->folder()) {
        profileLock_.reset();
        profileLock_ = ProfileLock::acquire(profile->folder(), error);
        if (!profileLock_) return nullptr;
    }
    profileStore_.emplace(*profile);
    StoreFault fault;
    StoreRecovery recovery;
    // On the device's clock the frames never wait for the disk: the store writes on a thread of its
    // own. A run on a stepped clock writes in step, so a fault shows on the frame that caused it,
    // however busy the machine is.
    auto store = profileStore_->open(wallNow(), recovery, fault, /*writeInBackground=*/options_.realClock);
    if (recovery.happened) recovery_ = recovery;
    if (!store) {
        error = fault.message;
        // Filled only when the store itself refuses; a profile or lock that fails reports through
        // the error text alone.
        if (refusal) *refusal = fault;
        return nullptr;
    }
    return store;
}

bool GameSession::takeBackup(std::string& error) {
    if (!runtime_) return (error = "no game is running", false);
    // Null when the store is of another kind, which the check below turns into a refusal unless
    // the platform takes its own backups.
    auto* store = dynamic_cast<SqlitePrefStore*>(&runtime_->prefs());
    const bool elsewhere = options_.openStore && options_.takeStoreBackup;
    if (!elsewhere && (!store || !profileStore_))
        return (error = "the game runs on a store in memory", false);
    auto& shelf = runtime_->statics<StoreShelf>();
    // The platform's callback reports only a text, so its failures keep this problem.
    StoreProblem problem = StoreProblem::Io;
    // Both branches are negated, so the condition holds when the backup failed. The path in
    // sparedBackup_ is empty except while restoreBackup is quitting the game.
    if (elsewhere ? !options_.takeStoreBackup(runtime_->prefs(), error)
                  : !profileStore_->backups().take(*store, wallNow(), error, &problem, sparedBackup_)) {
        runtime_->log().write("store: " + error);
        // The player is told, as of a save that fails: they must not believe there are backups.
        shelf.backupFault = {problem, error};
        return false;
    }
    shelf.backupFault = {};
    // Remembered so that quit can tell whether anything changed: after a backup at commit 12, a
    // quit still at 12 takes none, and one at 13 does.
    shelf.backedUpAtCommit = runtime_->prefs().commitCount();
    return true;
}

// The shelf belongs to the runtime, so it is filled again at each start, before the content and
// the scene are loaded. Its callbacks capture the session, which closes the runtime before its own
// members go.
void GameSession::installShelf() {
    Runtime& rt = *runtime_;
    if (options_.openStore) {
        // A store the platform keeps elsewhere: what it recovered, and its backups when it has them.
        if (recovery_.happened) rt.log().write("store: " + describeRecovery(recovery_));
        auto& shelf = rt.statics<StoreShelf>();
        shelf.recovery = recovery_;
        if (options_.takeStoreBackup)
            shelf.takeBackup = [this](std::string& error) { return takeBackup(error); };
        if (options_.listStoreBackups) shelf.listBackups = options_.listStoreBackups;
        if (options_.openStoreBackup) shelf.openBackup = options_.openStoreBackup;
        return;
    }
    // A store in memory has no log file and no backups, so the shelf keeps its defaults.
    if (!profileStore_) return;
    // The log file is attached before the recovery and the profile warning are written.
    rt.log().writeToFile(profileStore_->logPath());
    if (recovery_.happened) rt.log().write("store: " + describeRecovery(recovery_));
    if (!profileWarning_.empty()) rt.log().write("store: " + profileWarning_);
    auto& shelf = rt.statics<StoreShelf>();
    shelf.onDisk = true;
    shelf.storePath = profileStore_->storePath();
    shelf.logPath = profileStore_->logPath();
    shelf.recovery = recovery_;
    shelf.listBackups = [this](bool check) { return profileStore_->backups().list(check); };
    shelf.takeBackup = [this](std::string& error) { return takeBackup(error); };
}

std::unique_ptr<GameSession> GameSession::open(const SessionOptions& options, std::string& error,
                                               StoreFault* storeRefusal) {
    // On a failure below the session is destroyed before it has a running game, and quit in its
    // destructor then returns at once.
    std::unique_ptr<GameSession> session(new GameSession(options));
    auto store = session->openStore(error, storeRefusal);
    if (!store) return nullptr;
    if (!session->start(std::move(store), options.localStart, error)) return nullptr;
    return session;
}

// Builds the runtime around the store it is given and loads the start scene. On a ContentError the
// runtime is closed again and false returned, with quit_ and the number of starts left as they
// were.
bool GameSession::start(std::unique_ptr<PrefStore> store, std::optional<DateTime> localNow,
                        std::string& error) {
    RuntimeOptions ro;
    ro.seed = options_.seed;
    // Called before the store is moved into the runtime's options, after which this pointer is
    // empty.
    if (options_.onStoreOpened && store) options_.onStoreOpened(*store);
    ro.prefs = std::move(store);
    ro.echoLog = options_.echoLog;
    if (options_.realClock) ro.deviceClock = std::make_unique<SystemDeviceClock>();
    if (options_.realNetwork || options_.services) {
        ro.http = makeNetworkHttpClient();
    } else {
        // Cleared because a previous runtime may be gone; it stays null until the new one is
        // built, and the client checks for that.
        rtHandle_ = nullptr;
        ro.http = std::make_unique<ScenarioHttpClient>(rtHandle_, networkOffset_, networkUp_, scenarioGames_);
    }
    if (options_.realReachability)
        ro.reachability = std::make_unique<SystemReachability>();
    else
        ro.reachability = std::make_unique<ScenarioReachability>(networkUp_);
    runtime_ = std::make_unique<Runtime>(std::move(ro));
    rtHandle_ = runtime_.get();
    runtime_->app().systemLanguage = options_.systemLanguage;
    runtime_->app().forcedLanguage = options_.language;
    // Takes effect only on a manual clock; with the device's own clock there is none to set.
    if (localNow)
        if (auto* manual = runtime_->manualDeviceClock()) manual->set(*localNow);
    // Done before the scene loads, so the game can already see what was recovered when it starts.
    installShelf();
    if (options_.refusedStart) runtime_->statics<StoreShelf>().refusedStart = *options_.refusedStart;
    try {
        scenes::installContent(*runtime_, options_.contentDir);
        // Applied after the content is installed, so that these services take the place of the
        // content's own.
        if (options_.services) useServiceSettings(*runtime_, *options_.services);
        runtime_->loadScene(options_.startScene);
    } catch (const ContentError& e) {
        error = e.what();
        runtime_.reset();
        return false;
    }
    quit_ = false;
    ++starts_;
    return true;
}

// Does nothing without a runtime or after an earlier quit, so callers may quit first and still go
// through restart or the destructor. The runtime stays alive afterwards, which lets them read its
// store and clock.
void GameSession::quit() {
    if (!runtime_ || quit_) return;
    runtime_->sendQuit();
    quit_ = true;
    // The game's store writes in the background: what the quit saved is on disk once flushed.
    auto* onDisk = dynamic_cast<SqlitePrefStore*>(&runtime_->prefs());
    bool saved = true;
    if (onDisk && !onDisk->flush()) {
        unsavedQuit_ = onDisk->flushFault();
        runtime_->log().write("store: " + unsavedQuit_.message + "; the last good save stays on disk");
        saved = false;
    } else if (runtime_->prefs().failing()) {
        unsavedQuit_ = runtime_->prefs().failure();
        saved = false;
    }
    // A save of this run that reached the disk becomes a backup, unless nothing changed since the
    // last one. A game that has not loaded its store yet has nothing of its own to keep.
    const Save* save = Save::beside(*runtime_);
    const PrefStore& store = runtime_->prefs();
    if ((profileStore_ || options_.takeStoreBackup) && save && save->hasLoaded && saved &&
        store.commitCount() > runtime_->statics<StoreShelf>().backedUpAtCommit) {
        std::string error;
        // The error is dropped here because takeBackup logs a failed backup and puts it on the
        // shelf; the quit itself still counts as done.
        takeBackup(error);
    }
}

std::uint64_t GameSession::failedCommits() const {
    // The running game's count is added to those of the closed ones: 2 from earlier games and 1
    // from this one give 3.
    return failedCommitsBefore_ + (runtime_ ? runtime_->prefs().failedCommits() : 0);
}

bool GameSession::serviceRequests(std::string& error) {
    if (!runtime_) return true;
    // The request is taken out of the runtime before it is served, so it is not served twice. An
    // import goes ahead of a restore.
    if (auto text = std::exchange(runtime_->statics<SaveTransfer>().importRequest, std::nullopt)) {
        if (importSave(*text, error)) return true;
        runtime_->log().write("save text: " + error);
        return hasRuntime();
    }
    auto& shelf = runtime_->statics<StoreShelf>();
    if (!shelf.restoreRequest) return true;
    // Copied out because the shelf is destroyed with the runtime that the restore closes.
    const std::string path = *std::exchange(shelf.restoreRequest, std::nullopt);
    return restoreBackup(path, error);
}

bool GameSession::restoreBackup(const std::string& path, std::string& error) {
    if (options_.openStore && options_.listStoreBackups && options_.restoreStoreBackup)
        return restoreElsewhere(path, error);
    if (!profileStore_) return (error = "the game runs on a store in memory: it has no backups", false);
    std::optional<BackupInfo> chosen;
    // Listed without checking the contents; a backup that cannot be used is refused later, by the
    // restore itself.
    for (const auto& b : profileStore_->backups().list(false))
        if (b.path == path) chosen = b;
    if (!chosen) return (error = "no backup at '" + path + "'", false);
    sparedBackup_ = chosen->path;  // the game left becomes a backup, without pushing out the chosen one
    quit();
    sparedBackup_.clear();
    // A moment set for the closed game wins over the old clock, and is used once. The clock must
    // be read here, while the runtime still exists.
    const DateTime localNow = closedClock_.value_or(runtime_->deviceClock().now());
    closedClock_.reset();
    failedCommitsBefore_ += runtime_->prefs().failedCommits();
    runtime_.reset();  // closes the database before its file is put aside
    StoreRecovery restored;
    if (!profileStore_->restore(*chosen, wallNow(), restored, error)) {
        // Nothing was moved: the game goes on where it was.
        std::string reopenError;
        // The game is reopened with its own error text, so the caller still gets the reason the
        // restore failed. The result is false even when the game runs again; hasRuntime tells the
        // two apart.
        if (auto store = openStore(reopenError))
            start(std::move(store), options_.realClock ? std::nullopt : std::optional<DateTime>(localNow),
                  reopenError);
        return false;
    }
    auto store = openStore(error);
    if (!store) return false;
    // Opening the store cleared recovery_, so the restore is noted again, before start copies it
    // to the shelf. A recovery made by that very opening takes precedence.
    if (!recovery_.happened) recovery_ = restored;
    return start(std::move(store), options_.realClock ? std::nullopt : std::optional<DateTime>(localNow),
                 error);
}

bool GameSession::restoreElsewhere(const std::string& path, std::string& error) {
    std::optional<BackupInfo> chosen;
    // Listed with the check on, so a damaged backup is refused below while the game is still
    // running and nothing has changed.
    for (auto& b : options_.listStoreBackups(true))
        if (b.path == path) chosen = std::move(b);
    if (!chosen) return (error = "no backup at '" + path + "'", false);
    if (!chosen->check.ok())
        return (error = "backup '" + path + "' cannot be restored: " + chosen->check.message, false);
    quit();  // the game left becomes a backup too
    const DateTime localNow = closedClock_.value_or(runtime_->deviceClock().now());
    closedClock_.reset();
    failedCommitsBefore_ += runtime_->prefs().failedCommits();
    runtime_.reset();
    StoreRecovery restored;
    const bool done = options_.restoreStoreBackup(*chosen, restored, error);
    // Restored or not, the game starts again on what the store now holds.
    std::string reopenError;
    // After a failed restore, an error from starting again goes to the spare text and leaves the
    // restore's own reason in place.
    std::string& startError = done ? error : reopenError;
    auto store = openStore(startError);
    if (!store) return false;
    if (done && !recovery_.happened) recovery_ = restored;
    const bool started = start(
        std::move(store), options_.realClock ? std::nullopt : std::optional<DateTime>(localNow), startError);
    return done && started;
}

bool GameSession::importSave(const std::string& text, std::string& error) {
    if (!runtime_) return (error = "no game is running", false);
    // The text is read against the running game's save catalogue before anything is quit, so a
    // refused text leaves the game going.
    const SaveTextRead read = readSaveText(text, runtime_->statics<SaveCatalog>(), TENFOLD_VERSION);
    if (!read.save) return (error = "the save text is refused: " + read.refusal.detail, false);
    quit();
    // The quit keeps a backup of a loaded game that changed since the last one; a game replaced
    // before it loaded, or never backed up, is kept now.
    auto* onDisk = dynamic_cast<SqlitePrefStore*>(&runtime_->prefs());
    // An empty store has nothing to keep. takeBackup stands last, so it runs only when the earlier
    // conditions call for a backup, and its failure stops the import.
    if (profileStore_ && onDisk && onDisk->size() > 0 &&
        (onDisk->commitCount() > runtime_->statics<StoreShelf>().backedUpAtCommit ||
         profileStore_->backups().list(false).empty()) &&
        !takeBackup(error)) {
        error = "the game it would replace cannot be kept as a backup (" + error + "); nothing was loaded";
        std::string restartError;
        restart(restartError);
        return false;
    }
    // Must come after the quit, whose save would otherwise write the old game over the imported
    // entries.
    replaceSave(runtime_->prefs(), runtime_->statics<SaveCatalog>(), runtime_->statics<GuardSettings>(),
                *read.save);
    runtime_->commitStore();
    if (onDisk && !onDisk->flush()) {
        // The store keeps what it held; the game starts again on that.
        error = "the save text could not be written: " + onDisk->flushFault().message;
        std::string restartError;
        restart(restartError);
        return false;
    }
    // The quit inside restart returns at once because the game has already quit, so nothing is
    // saved over the imported text.
    return restart(error);
}

bool GameSession::restart(std::string& error, bool saveOnQuit) {
    if (saveOnQuit) quit();
    const DateTime localNow = closedClock_.value_or(runtime_->deviceClock().now());
    closedClock_.reset();
    std::unique_ptr<PrefStore> store;
    // A store in memory cannot be opened again from anywhere, so its entries are copied into a new
    // one before the old runtime goes.
    if (!options_.openStore && options_.profileDir.empty() && !options_.useDefaultProfile) {
        auto memory = std::make_unique<MemoryPrefStore>();
        const auto* before = dynamic_cast<const MemoryPrefStore*>(&runtime_->prefs());
        // A game that has not quit is a crash, and only committed entries carry over; after a quit
        // the whole store does.
        if (!quit_ && before)
            memory->copyCommittedFrom(*before);
        else
            memory->copyFrom(runtime_->prefs());
        store = std::move(memory);
        failedCommitsBefore_ += runtime_->prefs().failedCommits();
        runtime_.reset();
    } else {
        // Counted before the runtime is destroyed, since its store holds the number.
        failedCommitsBefore_ += runtime_->prefs().failedCommits();
        runtime_.reset();  // closes the database before it is opened again
        store = openStore(error);
        if (!store) return false;
    }
    return start(std::move(store), options_.realClock ? std::nullopt : std::optional<DateTime>(localNow),
                 error);
}

// Kept as a distance from the device clock, so the reported time moves on with it: 12:30 set at a
// device time of 10:00 is stored as 2:30, and at 10:10 the services answer 12:40. No moment makes
// the time services fail.
void GameSession::setNetworkTime(std::optional<DateTime> moment) {
    if (!moment) {
        networkOffset_.reset();
        return;
    }
    networkOffset_ = *moment - runtime_->deviceClock().now();
}

void GameSession::setNetworkUp(bool up) {
    // The HTTP client and the reachability read this flag by reference, so a running game notices
    // without a restart.
    networkUp_ = up;
}

}  // namespace tenfold
