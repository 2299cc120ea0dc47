// The cost of one store commit of a whole save catalogue (500 keys) through the SQLite store, next
// to the same rows written by hand through SQLite in one transaction with prepared statements, and
// to the same rows written without a transaction (one implicit commit per row).
//
// Run: ./build/release/bench/bench_prefstore   (the files live in a fresh folder under $TMPDIR or
// /tmp, removed at the end). Prints the ratios after the table.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include <vector>
#include "BenchReport.h"
#include "RawSqliteWriter.h"

#include "platform/SqlitePrefStore.h"

namespace {

namespace fs = std::filesystem;
using tenfold::SqlitePrefStore;

// Must equal the sum of the loops in makeCatalogue, 200 + 100 + 50 + 100 + 50, since item rates
// and printed texts use it instead of the row count.
constexpr int kRows = 500;
// Each name serves as benchmark name, store file name and lookup key for the reported time.
constexpr const char* kPrefStoreName = "PrefStoreCommit500";
constexpr const char* kRawName = "RawTransaction500";
constexpr const char* kAutocommitName = "RawAutocommit500";

using Row = tenfold::bench::RawRow;

// Depends on i alone, so every run gets the same keys. Each round appends eight hex digits, so
// eight rounds reach 64; the unsigned arithmetic wraps by definition.
std::string hexKey(int i) {
    std::string key;
    unsigned x = 2166136261u ^ static_cast<unsigned>(i);
    while (key.size() < 64) {
        x = x * 16777619u + 0x9e3779b9u;
        char buf[9];
        std::snprintf(buf, sizeof buf, "%08x", x);
        key += buf;
    }
    return key;
}

// A save catalogue: per-hero and per-artifact levels, big numbers as decimal text, dates and
// guarded entries under 64-character hashed keys.
std::vector<Row> makeCatalogue() {
    std::vector<Row> rows;
    // Every row holds two differing values, one per version: i = 3 in the first loop gives 9 and
    // 10.
    auto addInt = [&](std::string key, std::int32_t v) { rows.push_back({std::move(key), {v, v + 1}}); };
    auto addText = [&](std::string key, std::string a, std::string b) {
        rows.push_back({std::move(key), {std::move(a), std::move(b)}});
    };
    for (int i = 0; i < 200; ++i) addInt("lvlNow" + std::to_string(i), i * 3);
    for (int i = 0; i < 100; ++i) addInt("artifact" + std::to_string(i), i);
    for (int i = 0; i < 50; ++i)
        addText("achievement" + std::to_string(i), std::to_string(i) + "123456789012345678901234567890",
                std::to_string(i) + "987654321098765432109876543210");
    // Seeds 0 to 99 make the keys, 1000 to 1099 and 2000 to 2099 the two values, so no seed is
    // used twice.
    for (int i = 0; i < 100; ++i) addText(hexKey(i), hexKey(1000 + i), hexKey(2000 + i));
    // 10 + i % 50 stays within 10 to 59, which keeps the seconds at two digits.
    for (int i = 0; i < 50; ++i)
        addText("skill" + std::to_string(i) + "Time", "2026-01-01 12:00:" + std::to_string(10 + i % 50),
                "2026-01-02 13:30:" + std::to_string(10 + i % 50));
    // Text order, so "lvlNow10" comes before "lvlNow2". The store and the raw writer are both fed
    // in this order.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });
    return rows;
}

// Opening the store is left out of the timing; setting the 500 values and committing them are both
// inside it.
void prefStoreCommit(benchmark::State& state, const fs::path& folder, const std::vector<Row>& rows) {
    std::string error;
    auto store = SqlitePrefStore::open(tenfold::bench::freshFile(folder, kPrefStoreName), error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    int version = 0;
    for (auto _ : state) {
        for (const Row& r : rows) {
            // The variant's held type picks the setter, so integers are not passed as text.
            if (const auto* i = std::get_if<std::int32_t>(&r.value[version]))
                store->setInt(r.key, *i);
            else
                store->setString(r.key, std::get<std::string>(r.value[version]));
        }
        if (!store->commit()) state.SkipWithError(store->lastError().c_str());
        // Alternating between 0 and 1 makes each pass write values that differ from the last
        // one's; repeating a version would no longer measure a commit of changed keys.
        version ^= 1;
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The flag picks both the write mode and the file, so the two raw benchmarks never share a
// database.
void rawWrite(benchmark::State& state, const fs::path& folder, const std::vector<Row>& rows,
              bool inTransaction) {
    tenfold::bench::RawSqliteWriter writer(
        tenfold::bench::freshFile(folder, inTransaction ? kRawName : kAutocommitName));
    int version = 0;
    for (auto _ : state) {
        writer.write(rows, version, inTransaction);
        version ^= 1;
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Leaves before the temporary folder is made, so there is nothing to remove.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const fs::path folder = tenfold::bench::makeTempFolder();
    const std::vector<Row> rows = makeCatalogue();
    // The lambdas hold references to folder and rows and run only in RunSpecifiedBenchmarks, so
    // both locals must live until then.
    benchmark::RegisterBenchmark(kPrefStoreName, [&](benchmark::State& s) {
        prefStoreCommit(s, folder, rows);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(kRawName, [&](benchmark::State& s) {
        rawWrite(s, folder, rows, true);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(kAutocommitName, [&](benchmark::State& s) {
        rawWrite(s, folder, rows, false);
    })->Unit(benchmark::kMicrosecond);

    std::printf("files in %s\n", folder.c_str());
    tenfold::bench::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double store = reporter.realTime(kPrefStoreName);
    const double raw = reporter.realTime(kRawName);
    const double autocommit = reporter.realTime(kAutocommitName);
    // A ratio needs both times, and the check also prevents a division by zero. For example, 900
    // us against 600 us gives 1.50, which still meets the target.
    if (store > 0 && raw > 0) {
        std::printf("store commit of %d keys: PrefStore/raw = %.2f (target <= 1.50)", kRows, store / raw);
        if (autocommit > 0) std::printf("; autocommit/raw = %.1f", autocommit / raw);
        std::printf("\n");
        tenfold::bench::printRow(
            {"a commit of " + std::to_string(kRows) + " changed keys through the store on SQLite",
             tenfold::bench::formatValue(store, "us"), tenfold::bench::formatValue(raw, "us") + " raw SQLite",
             tenfold::bench::formatRatio(store / raw), "<= 1.50x", store / raw <= 1.5});
    }
    // With an error code the removal reports failure without throwing; the result is ignored, so
    // leftover files do not change the exit status.
    std::error_code ec;
    fs::remove_all(folder, ec);
    return 0;
}
