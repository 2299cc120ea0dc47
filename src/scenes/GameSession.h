// One running game: a runtime on a profile's store with the content installed and the main scene
// loaded. The driver, the client and the tests open games through it; restart() quits and starts
// again from the same store, as a player closing and reopening the game.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/ServiceSettings.h"
#include "platform/DateTime.h"
#include "platform/ProfileLock.h"
#include "platform/ProfileStore.h"
#include "platform/Runtime.h"
#include "scenes/ScenarioGameService.h"

namespace tenfold {

struct SessionOptions {
    std::string profileDir;          // empty: an in-memory store (nothing is written to disk)
    bool useDefaultProfile = false;  // with an empty profileDir: the player's default profile folder
    std::string contentDir = TENFOLD_CONTENT_DIR;
    std::uint32_t seed = 20261223u;
    bool realClock = false;  // the device's clock instead of a manual one
    bool realNetwork =
        false;  // HTTP over the network (the game's services) instead of the scenario's answers
    bool realReachability = false;
    // The services to ask over the real network, in place of those of the content (the driver's
    // --services); implies the real network.
    std::optional<ServiceSettings> services;
    std::optional<DateTime> localStart;      // the manual device clock's first moment
    std::string systemLanguage = "English";  // as the locale variables name it ("ru_RU.UTF-8")
    std::optional<int> language;             // a language for this run, over the stored choice
    bool echoLog = false;
    // The scene a start opens: the main game (1) straight away, or the loader (0), which opens the
    // tutorial on a first start, as the client and the driver do.
    int startScene = 1;
    // Sees each store a start opens before the game reads it (a test that watches the keys).
    std::function<void(PrefStore&)> onStoreOpened;
    // A start the store refused: the game runs in memory and shows why (with the refused scene).
    std::optional<StoreFault> refusedStart;
    // Opens the store of a platform that keeps it elsewhere than in a profile folder (the browser's
    // storage); when set it is the game's store and no profile folder is used. A damaged store it
    // recovered from a backup says so in `recovery`, and the game tells the player as on the desktop.
    std::function<std::unique_ptr<PrefStore>(std::string& error, StoreRecovery& recovery)> openStore;
    // Takes a backup of what such a store has committed, when its platform keeps backups: the game
    // takes them when the desktop takes its own (a changed save every few minutes, and at a quit).
    std::function<bool(PrefStore& store, std::string& error)> takeStoreBackup;
    // Such a store's backups, newest first (checked when asked), one of them read, and one put in
    // the store's place (what was there set aside) for the next start; `recovery` says what was done.
    std::function<std::vector<BackupInfo>(bool check)> listStoreBackups;
    std::function<std::unique_ptr<PrefStore>(const BackupInfo& backup)> openStoreBackup;
    std::function<bool(const BackupInfo& backup, StoreRecovery& recovery, std::string& error)>
        restoreStoreBackup;
};

class GameSession {
public:
    // Opens the store and the content and loads the main scene. On failure gives nullptr and a
    // one-line error (a store that cannot be opened, a broken content file). A damaged store is put
    // aside and the newest good backup restored (recovery() says so, and the game tells the player).
    // When the store refused the start (a full disk, a file-size limit, a write-protected or
    // foreign file: nothing is touched then), `storeRefusal` says why.
    static std::unique_ptr<GameSession> open(const SessionOptions& options, std::string& error,
                                             StoreFault* storeRefusal = nullptr);
    ~GameSession();

    Runtime& runtime() { return *runtime_; }
    bool hasRuntime() const { return runtime_ != nullptr; }
    // How many times a game has started in this session (a restart or a restore starts one more).
    std::uint64_t starts() const { return starts_; }
    const SessionOptions& options() const { return options_; }

    // Quits as the player does (the game saves), then starts a new process's worth of game from the
    // same store with the device clock where it was. Without the save on quit it is a crash: the
    // game hears nothing and the store keeps only what it had committed.
    bool restart(std::string& error, bool saveOnQuit = true);
    // Quits as the player does: the game saves, and a good save of this run becomes a backup.
    void quit();
    bool hasQuit() const { return quit_; }

    // Commits that failed in this session (every start of it), and why the save on a quit failed
    // (no problem when every quit saved): progress since the last good save was lost there.
    std::uint64_t failedCommits() const;
    const StoreFault& unsavedQuit() const { return unsavedQuit_; }

    // What was recovered before this start (a damaged store put aside, a backup restored).
    const StoreRecovery& recovery() const { return recovery_; }
    // What the player should know of the profile folder (Profile::warning); empty when all is well.
    const std::string& profileWarning() const { return profileWarning_; }
    // Does what the game asked of the session during the last frame (going back to a backup the
    // player chose). Owners of the frame loop call it after each frame; false with an error when a
    // restart failed (the game is then closed).
    bool serviceRequests(std::string& error);
    // Quits, takes a backup of the game being left, puts the backup at `path` in the store's place
    // and starts again on it.
    bool restoreBackup(const std::string& path, std::string& error);
    // Replaces the game by a save text: refused with the reason (and nothing changed) unless the
    // text checks out; otherwise quits, keeps a backup of the game it replaces, writes the text's
    // entries in the store and starts again on them.
    bool importSave(const std::string& text, std::string& error);
    // While the game is closed the device clock can move on; the next start begins there.
    void setClockWhileClosed(DateTime moment) { closedClock_ = moment; }

    // The answers of the scenario's network: the moment the time services report (moving on with
    // the device clock), or a network that is down.
    void setNetworkTime(std::optional<DateTime> moment);
    void setNetworkUp(bool up);
    bool networkUp() const { return networkUp_; }
    // Another device saves to every cloud slot of the scenario's game services.
    void anotherDeviceSaves() { scenarioGames_.anotherDeviceSaves(); }

private:
    explicit GameSession(SessionOptions options) : options_(std::move(options)) {}
    bool start(std::unique_ptr<PrefStore> store, std::optional<DateTime> localNow, std::string& error);
    std::unique_ptr<PrefStore> openStore(std::string& error, StoreFault* refusal = nullptr);
    void installShelf();
    bool takeBackup(std::string& error);
    // restoreBackup for a store kept elsewhere (SessionOptions::restoreStoreBackup).
    bool restoreElsewhere(const std::string& path, std::string& error);
    void applyNetwork();

    SessionOptions options_;
    std::unique_ptr<Runtime> runtime_;
    Runtime* rtHandle_ = nullptr;            // what the scenario's network reads the clock from
    std::optional<TimeSpan> networkOffset_;  // network time minus local time
    bool networkUp_ = true;
    ScenarioGameService scenarioGames_;  // what the scenario's network answers for the game services
    bool quit_ = false;
    std::optional<DateTime> closedClock_;
    std::optional<ProfileLock> profileLock_;  // held from the first start to the session's end
    std::optional<ProfileStore> profileStore_;
    std::string sparedBackup_;  // the backup being restored, which the quit before it keeps
    StoreRecovery recovery_;
    std::string profileWarning_;
    std::uint64_t starts_ = 0;
    std::uint64_t failedCommitsBefore_ = 0;  // of the runtimes this session closed
    StoreFault unsavedQuit_;
};

}  // namespace tenfold
