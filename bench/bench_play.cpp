// Headless play: the main scene for a simulated day at 60 frames per second, as the driver's
// `fight` plays it (five taps a second) with a few heroes hired, once on a store in memory and once
// on the SQLite store of a profile folder, an hour at a time, the two games taking turns so that
// both see the same machine. The rate of each is the median over the day's hours, in simulated
// seconds per wall second. The report says how many pages of the write-ahead log a save wrote.
//
// Run: ./build/release/bench/bench_play   (the profile lives in a fresh folder under $TMPDIR or
// /tmp, removed at the end). About twelve seconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "combat/Damage.h"
#include "core/FightCounters.h"
#include "core/GameInfo.h"
#include "platform/SqlitePrefStore.h"
#include "platform/StoreShelf.h"
#include "platform/widgets/Widgets.h"
#include "scenes/GameSession.h"

namespace {

using namespace tenfold;
namespace fs = std::filesystem;

constexpr double kFps = 60;
constexpr double kTapsPerSecond = 5;
constexpr int kHours = 24;

class Play {
public:
    explicit Play(const std::string& profileDir) {
        SessionOptions o;
        o.profileDir = profileDir;
        std::string error;
        session_ = GameSession::open(o, error);
        if (!session_) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        Runtime& rt = session_->runtime();
        rt.runFor(2.0);  // the start-up: the load and the time away
        GameInfo* info = rt.instance<GameInfo>();
        for (std::size_t slot = 1; slot <= 6 && slot < info->Heroes.size(); ++slot)
            info->Heroes[slot].lvlNow = 60;
        RecountDPC(rt);
        tapArea_ = rt.find("Canvas/Fight/TapArea")->getComponent<Button>();
    }

    // One simulated hour; its wall seconds.
    double hour() {
        Runtime& rt = session_->runtime();
        const auto start = std::chrono::steady_clock::now();
        const auto frames = static_cast<long>(3600 * kFps);
        for (long f = 0; f < frames; ++f) {
            tapDebt_ += kTapsPerSecond / kFps;
            if (tapDebt_ >= 1) {
                tapDebt_ -= 1;
                tapArea_->press();
            }
            rt.frame(1 / kFps);
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    int level() { return session_->runtime().statics<FightCounters>().lvlMax; }
    // The store's writes and the database pages they wrote to the write-ahead log, on SQLite.
    std::pair<std::uint64_t, std::uint64_t> writesAndPages() {
        const auto* store = dynamic_cast<const SqlitePrefStore*>(&session_->runtime().prefs());
        if (!store) return {0, 0};
        return {store->writesDone(), store->pagesWritten()};
    }
    // The backups taken so far (their sequence numbers count them).
    std::uint64_t backups() {
        const auto& shelf = session_->runtime().statics<StoreShelf>();
        const auto list = shelf.listBackups ? shelf.listBackups(false) : std::vector<BackupInfo>{};
        return list.empty() ? 0 : list.front().sequence;
    }
    std::uint64_t commits() { return session_->runtime().prefs().commitCount(); }
    void quit() { session_->quit(); }

private:
    std::unique_ptr<GameSession> session_;
    Button* tapArea_ = nullptr;
    double tapDebt_ = 0;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main() {
    const fs::path folder = bench::makeTempFolder();
    Play memory("");
    Play sqlite(folder.string());
    std::vector<double> memoryRates, sqliteRates;
    for (int h = 0; h < kHours; ++h) {
        memoryRates.push_back(3600 / memory.hour());
        sqliteRates.push_back(3600 / sqlite.hour());
    }
    const double inMemory = median(memoryRates), onSqlite = median(sqliteRates);
    std::printf("a day of play: best level %d in memory, %d on SQLite (%llu commits)\n", memory.level(),
                sqlite.level(), static_cast<unsigned long long>(sqlite.commits()));
    std::printf("simulated seconds per wall second, median of %d hours: %.0f in memory, %.0f on SQLite\n",
                kHours, inMemory, onSqlite);
    const auto [writes, pages] = sqlite.writesAndPages();
    const double perWrite = writes ? static_cast<double>(pages) / static_cast<double>(writes) : 0.0;
    std::printf(
        "on SQLite: %llu writes, %.2f pages of the write-ahead log (%.1f KiB) per write, %llu backups\n",
        static_cast<unsigned long long>(writes), perWrite, 4 * perWrite,
        static_cast<unsigned long long>(sqlite.backups()));
    memory.quit();
    sqlite.quit();
    bench::printRow({"headless play at 60 fps, store in memory", bench::formatValue(inMemory, "s/s"), "-",
                     "-", ">= 100 000 s/s", inMemory >= 100000});
    bench::printRow({"headless play at 60 fps, SQLite store", bench::formatValue(onSqlite, "s/s"),
                     bench::formatValue(inMemory, "s/s") + " in memory",
                     bench::formatRatio(onSqlite / inMemory), ">= 0.90x", onSqlite / inMemory >= 0.9});
    std::error_code ec;
    fs::remove_all(folder, ec);
    return 0;
}
