// One running game: a runtime on a profile's store with the content installed and the main scene
// loaded. The driver, the client and the tests open games through it; restart() quits and starts
// again from the same store, as a player closing and reopening the game.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/DateTime.h"
#include "platform/Runtime.h"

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
    std::optional<DateTime> localStart;      // the manual device clock's first moment
    std::string systemLanguage = "English";  // as the locale variables name it ("ru_RU.UTF-8")
    std::optional<int> language;             // a language for this run, over the stored choice
    bool echoLog = false;
    // The scene a start opens: the main game (1) straight away, or the loader (0), which opens the
    // tutorial on a first start, as the client and the driver do.
    int startScene = 1;
};

class GameSession {
public:
    // Opens the store and the content and loads the main scene. On failure gives nullptr and a
    // one-line error (a store that cannot be opened, a broken content file).
    static std::unique_ptr<GameSession> open(const SessionOptions& options, std::string& error);
    ~GameSession();

    Runtime& runtime() { return *runtime_; }
    const SessionOptions& options() const { return options_; }

    // Quits as the player does (the game saves), then starts a new process's worth of game from the
    // same store with the device clock where it was.
    bool restart(std::string& error);
    void quit();
    bool hasQuit() const { return quit_; }
    // While the game is closed the device clock can move on; the next start begins there.
    void setClockWhileClosed(DateTime moment) { closedClock_ = moment; }

    // The answers of the scenario's network: the moment the time services report (moving on with
    // the device clock), or a network that is down.
    void setNetworkTime(std::optional<DateTime> moment);
    void setNetworkUp(bool up);
    bool networkUp() const { return networkUp_; }

private:
    explicit GameSession(SessionOptions options) : options_(std::move(options)) {}
    bool start(std::unique_ptr<PrefStore> store, std::optional<DateTime> localNow, std::string& error);
    std::unique_ptr<PrefStore> openStore(std::string& error);
    void applyNetwork();

    SessionOptions options_;
    std::unique_ptr<Runtime> runtime_;
    Runtime* rtHandle_ = nullptr;            // what the scenario's network reads the clock from
    std::optional<TimeSpan> networkOffset_;  // network time minus local time
    bool networkUp_ = true;
    bool quit_ = false;
    std::optional<DateTime> closedClock_;
};

}  // namespace tenfold
