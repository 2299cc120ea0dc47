// Game services held in memory for tests of the rules: every answer comes at the next poll, as the
// real ones do; the test decides whether the sign-in succeeds and what the slot holds.
#pragma once

#include <map>
#include <stdexcept>
#include <vector>

#include "platform/GameServices.h"

namespace tenfold::testing {

// Requests with a callback are queued and answered by poll(), while plain setters and signOut()
// act at once. The public fields are the test's controls and records; the statuses are read when
// the answer is given, so a change made before the poll still counts.
class MemoryGameServices : public GameServices {
public:
    bool authenticated = false;
    bool savedGames = true;
    bool signInSucceeds = true;
    // Makes authenticate() throw in the call itself, with nothing queued and the callback never
    // run, unlike a sign-in that is answered with false.
    bool signInThrows = false;
    SavedGameStatus readStatus = SavedGameStatus::Success;
    SavedGameStatus commitStatus = SavedGameStatus::Success;  // a failed commit writes nothing
    std::map<std::string, std::string> slots;
    // Counted when the request is made, before its answer; the same goes for commits, which
    // therefore includes failed ones.
    int opened = 0;
    int commits = 0;

    void activate() override {}
    bool isAuthenticated() const override { return authenticated; }
    bool savedGamesEnabled() const override { return savedGames; }
    const std::string& localPlayerName() const override { return name_; }
    void setLocalPlayerName(std::string name) override { name_ = std::move(name); }
    const std::string& accountKey() const override { return key_; }
    void setAccountKey(std::string key) override { key_ = std::move(key); }
    void authenticate(std::function<void(bool)> done) override {
        if (signInThrows) throw std::runtime_error("no valid player name has been chosen");
        later([this, done] {
            // The state changes before the callback runs, so code called from it already sees the
            // new value.
            authenticated = signInSucceeds;
            done(signInSucceeds);
        });
    }
    void signOut() override { authenticated = false; }
    void incrementAchievement(const std::string&, std::int32_t, std::function<void(bool)> done) override {
        later([done] { done(true); });
    }
    void loadAchievements(std::function<void(bool, std::vector<AchievementProgress>)> done) override {
        later([done] { done(true, {}); });
    }
    void reportScore(std::int64_t, const std::string&, const std::string&,
                     std::function<void(bool)> done) override {
        later([done] { done(true); });
    }
    void loadScores(const std::string&, int,
                    std::function<void(bool, std::vector<LeaderboardScore>)> done) override {
        later([done] { done(true, {}); });
    }
    void openSavedGame(const std::string& name, SavedGameSource, SavedGameConflict,
                       std::function<void(SavedGameStatus, SavedGameMetadata)> done) override {
        ++opened;
        later([this, name, done] {
            // Creates an empty slot at the first opening and leaves the bytes of an existing one
            // alone.
            slots.try_emplace(name);
            done(SavedGameStatus::Success, SavedGameMetadata{name, "", true});
        });
    }
    void commitSavedGame(const SavedGameMetadata& slot, const std::string&, const std::string& bytes,
                         std::function<void(SavedGameStatus, SavedGameMetadata)> done) override {
        ++commits;
        // The slot and bytes are captured by copy, because the caller's references may be gone by
        // the time of the poll.
        later([this, slot, bytes, done] {
            if (commitStatus == SavedGameStatus::Success) slots[slot.name] = bytes;
            done(commitStatus, slot);
        });
    }
    void readSavedGame(const SavedGameMetadata& slot,
                       std::function<void(SavedGameStatus, std::string)> done) override {
        later([this, slot, done] {
            // A failed read hands over an empty string with its status; a slot never written also
            // reads as empty, but with Success.
            done(readStatus, readStatus == SavedGameStatus::Success ? slots[slot.name] : "");
        });
    }
    void poll() override {
        // The queue is moved out before the callbacks run, since they may queue more requests and
        // growing the vector during the loop would break it. Such requests wait for the next poll:
        // an open answered at poll 1 leads to a commit answered at poll 2.
        auto due = std::move(queue_);
        queue_.clear();
        for (auto& f : due) f();
    }

private:
    void later(std::function<void()> f) { queue_.push_back(std::move(f)); }
    std::string name_, key_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace tenfold::testing
