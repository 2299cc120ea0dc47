// BigNum against raw GMP on the enemy-HP rule, the suffix notation against the plain decimal
// text, and a guarded assignment against a plain one. After the run, prints the ratio of each
// pair (target for the enemy-HP rule: at most 1.10).
#include <benchmark/benchmark.h>
#include <gmp.h>
#include <sys/random.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "core/BigNum.h"
#include "core/BigNumText.h"
#include "core/SafeValues.h"

namespace {

using tenfold::BigNum;

const std::vector<long> kEnemyLevels = {100, 1000, 5000};
const std::vector<long> kDigitCounts = {10, 600, 10000};

// The enemy HP of level L as the time skip computes it:
// (160^(L-1) / 10^(2L-2) + (L-1)) * 10.
void BM_EnemyHpBigNum(benchmark::State& state) {
    const long level = state.range(0);
    for (auto _ : state) {
        const BigNum hpPow = tenfold::pow(160, static_cast<unsigned long>(level - 1));
        const BigNum hpFraction = tenfold::pow(10, static_cast<unsigned long>(2 * (level - 1)));
        BigNum hp = (hpPow / hpFraction + (level - 1)) * 10;
        benchmark::DoNotOptimize(hp);
    }
}

void BM_EnemyHpRawGmp(benchmark::State& state) {
    const long level = state.range(0);
    for (auto _ : state) {
        mpz_t hpPow, hpFraction, hp;
        mpz_inits(hpPow, hpFraction, hp, nullptr);
        mpz_ui_pow_ui(hpPow, 160, static_cast<unsigned long>(level - 1));
        mpz_ui_pow_ui(hpFraction, 10, static_cast<unsigned long>(2 * (level - 1)));
        mpz_tdiv_q(hp, hpPow, hpFraction);
        mpz_add_ui(hp, hp, static_cast<unsigned long>(level - 1));
        mpz_mul_ui(hp, hp, 10);
        benchmark::DoNotOptimize(hp);
        mpz_clears(hpPow, hpFraction, hp, nullptr);
    }
}

// A value with the given number of digits and no zero digits (so every shortened form shows a
// decimal).
BigNum valueWithDigits(long digits) {
    std::string text;
    for (long i = 0; i < digits; ++i) text += static_cast<char>('1' + i % 9);
    return *BigNum::parse(text);
}

// A guarded assignment draws a fresh salt from the system's entropy source; the baseline is the
// plain copy it wraps.
void BM_SafeBigIntAssign(benchmark::State& state) {
    const BigNum silver = valueWithDigits(30);
    tenfold::SafeBigInt purse;
    for (auto _ : state) {
        purse = silver;
        benchmark::DoNotOptimize(purse);
    }
}

// A guarded 32-bit write, and the same write salted the way it was before, with a system call for
// each salt.
void BM_SafeIntAssign(benchmark::State& state) {
    std::int32_t level = 1;
    tenfold::SafeInt guarded;
    for (auto _ : state) {
        guarded = ++level;
        benchmark::DoNotOptimize(guarded);
    }
}

void BM_KernelSaltedIntAssign(benchmark::State& state) {
    std::int32_t level = 1;
    tenfold::SafeInt guarded;
    for (auto _ : state) {
        std::uint64_t bits = 0;
        if (getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) bits = 1;
        guarded.salt = static_cast<std::int32_t>(bits % 2'000'001ULL) - 1'000'000;
        guarded.value = ++level ^ guarded.salt;
        benchmark::DoNotOptimize(guarded);
    }
}

void BM_BigNumAssign(benchmark::State& state) {
    const BigNum silver = valueWithDigits(30);
    BigNum purse;
    for (auto _ : state) {
        purse = silver;
        benchmark::DoNotOptimize(purse);
    }
}

void BM_SuffixText(benchmark::State& state) {
    const BigNum value = valueWithDigits(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(tenfold::BigNumToString(value));
}

void BM_SuffixTextOfDigits(benchmark::State& state) {
    const std::string digits = valueWithDigits(state.range(0)).toString();
    for (auto _ : state) benchmark::DoNotOptimize(tenfold::BigNumToString(std::string_view(digits)));
}

// Baseline: the plain decimal text of the same value.
void BM_PlainText(benchmark::State& state) {
    const BigNum value = valueWithDigits(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(value.toString());
}

// Collects the CPU time per iteration of every benchmark while printing as usual.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    CollectingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    // With repetitions the median is kept (steadier on a busy machine), otherwise the mean of
    // the iteration runs.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") medians_[name] = run.GetAdjustedCPUTime();
                continue;
            }
            Sum& sum = sums_[name];
            sum.total += run.GetAdjustedCPUTime();
            sum.count += 1;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    bool has(const std::string& name) const { return medians_.count(name) != 0 || sums_.count(name) != 0; }
    double time(const std::string& name) const {
        if (const auto median = medians_.find(name); median != medians_.end()) return median->second;
        const Sum& sum = sums_.at(name);
        return sum.total / sum.count;
    }

private:
    struct Sum {
        double total = 0;
        int count = 0;
    };
    std::map<std::string, Sum> sums_;
    std::map<std::string, double> medians_;
};

void printRatio(const CollectingReporter& reporter, const std::string& label, const std::string& measured,
                const std::string& baseline, const char* note) {
    if (!reporter.has(measured) || !reporter.has(baseline)) return;
    std::printf("%s: %.2f%s\n", label.c_str(), reporter.time(measured) / reporter.time(baseline), note);
}

}  // namespace

int main(int argc, char** argv) {
    // Each measured case runs right beside its baseline, so both see the same machine state.
    for (long level : kEnemyLevels) {
        benchmark::RegisterBenchmark("BM_EnemyHpBigNum", BM_EnemyHpBigNum)->Arg(level);
        benchmark::RegisterBenchmark("BM_EnemyHpRawGmp", BM_EnemyHpRawGmp)->Arg(level);
    }
    for (long digits : kDigitCounts) {
        benchmark::RegisterBenchmark("BM_SuffixText", BM_SuffixText)->Arg(digits);
        benchmark::RegisterBenchmark("BM_SuffixTextOfDigits", BM_SuffixTextOfDigits)->Arg(digits);
        benchmark::RegisterBenchmark("BM_PlainText", BM_PlainText)->Arg(digits);
    }
    benchmark::RegisterBenchmark("BM_SafeBigIntAssign", BM_SafeBigIntAssign);
    benchmark::RegisterBenchmark("BM_BigNumAssign", BM_BigNumAssign);
    benchmark::RegisterBenchmark("BM_SafeIntAssign", BM_SafeIntAssign);
    benchmark::RegisterBenchmark("BM_KernelSaltedIntAssign", BM_KernelSaltedIntAssign);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    for (long level : kEnemyLevels) {
        const std::string arg = std::string("/").append(std::to_string(level));
        printRatio(reporter, "enemy-hp L=" + std::to_string(level) + ": BigNum/raw", "BM_EnemyHpBigNum" + arg,
                   "BM_EnemyHpRawGmp" + arg, " (target <= 1.10)");
    }
    for (long digits : kDigitCounts) {
        const std::string arg = std::string("/").append(std::to_string(digits));
        printRatio(reporter, "suffix text of " + std::to_string(digits) + " digits: suffix/plain text",
                   "BM_SuffixText" + arg, "BM_PlainText" + arg, "");
    }
    printRatio(reporter, "guarded assignment: SafeBigInt/BigNum", "BM_SafeBigIntAssign", "BM_BigNumAssign",
               " (the price of a fresh salt)");

    // The rows of scripts/bench: the guarded write, and the worst level of the enemy-HP rule.
    if (reporter.has("BM_SafeIntAssign") && reporter.has("BM_KernelSaltedIntAssign")) {
        const double guarded = reporter.time("BM_SafeIntAssign"),
                     kernel = reporter.time("BM_KernelSaltedIntAssign");
        tenfold::bench::printRow({"a guarded write (SafeInt), its salt from the per-process generator",
                                  tenfold::bench::formatValue(guarded, "ns"),
                                  tenfold::bench::formatValue(kernel, "ns") + " a getrandom call per salt",
                                  tenfold::bench::formatRatio(kernel / guarded) + " faster", ">= 100x faster",
                                  kernel / guarded >= 100});
    }
    double worst = 0, ours = 0, raw = 0;
    long worstLevel = 0;
    for (long level : kEnemyLevels) {
        const std::string arg = "/" + std::to_string(level);
        if (!reporter.has("BM_EnemyHpBigNum" + arg) || !reporter.has("BM_EnemyHpRawGmp" + arg)) continue;
        const double a = reporter.time("BM_EnemyHpBigNum" + arg), b = reporter.time("BM_EnemyHpRawGmp" + arg);
        if (a / b > worst) worst = a / b, ours = a, raw = b, worstLevel = level;
    }
    if (worst > 0)
        tenfold::bench::printRow({"BigNum on the enemy-HP rule, worst of levels 100, 1000, 5000 (level " +
                                      std::to_string(worstLevel) + ")",
                                  tenfold::bench::formatValue(ours / 1000, "us"),
                                  tenfold::bench::formatValue(raw / 1000, "us") + " raw GMP",
                                  tenfold::bench::formatRatio(worst), "<= 1.10x", worst <= 1.10});
    return 0;
}
