// What every benchmark of the project shares: a reporter that prints the usual table and keeps
// each benchmark's times and counters, so main() can print ratios and targets after the run; and
// a scratch folder on disk.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace tenfold::bench {

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    CollectingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median")
                    medians_[name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
                continue;
            }
            auto& [real, cpu, count] = sums_[name];
            real += run.GetAdjustedRealTime();
            cpu += run.GetAdjustedCPUTime();
            ++count;
            for (const auto& [key, counter] : run.counters) counters_[name][key] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    bool has(const std::string& function) const { return sums_.count(function) || medians_.count(function); }
    // Time per iteration in the benchmark's unit: the median with repetitions, else the mean.
    double realTime(const std::string& function) const { return time(function, false); }
    double cpuTime(const std::string& function) const { return time(function, true); }
    // The last value of a user counter, or -1.
    double counter(const std::string& function, const std::string& key) const {
        auto f = counters_.find(function);
        if (f == counters_.end()) return -1;
        auto c = f->second.find(key);
        return c == f->second.end() ? -1 : c->second;
    }

private:
    double time(const std::string& function, bool cpu) const {
        if (auto m = medians_.find(function); m != medians_.end())
            return cpu ? m->second.second : m->second.first;
        auto s = sums_.find(function);
        if (s == sums_.end() || std::get<2>(s->second) == 0) return -1;
        return (cpu ? std::get<1>(s->second) : std::get<0>(s->second)) / std::get<2>(s->second);
    }
    std::map<std::string, std::tuple<double, double, int>> sums_;
    std::map<std::string, std::pair<double, double>> medians_;
    std::map<std::string, std::map<std::string, double>> counters_;
};

// One row of the table scripts/bench prints, as a line of a Markdown table:
// | workload | ours | baseline | ratio | target | met |
// Every benchmark prints its rows after its own report; scripts/bench gathers them.
struct Row {
    std::string workload;
    std::string ours;      // our median, with its unit
    std::string baseline;  // the baseline's median measured in the same run, or what the target is held to
    std::string ratio;
    std::string target;
    bool met = false;
    // False for a goal this machine cannot show (more processors than it has): the row says "not
    // gated" and scripts/bench counts it for neither side.
    bool gated = true;
};

inline void printRow(const Row& r) {
    std::printf("| %s | %s | %s | %s | %s | %s |\n", r.workload.c_str(), r.ours.c_str(), r.baseline.c_str(),
                r.ratio.c_str(), r.target.c_str(),
                !r.gated ? "not gated"
                : r.met  ? "met"
                         : "NOT met");
    std::fflush(stdout);
}

// A number with a few significant digits and its unit: "10.8 ms", "0.0021 ms", "15 300 s/s".
inline std::string formatValue(double v, const char* unit) {
    char text[64];
    if (v >= 10000) {
        const long long whole = static_cast<long long>(v + 0.5);
        std::snprintf(text, sizeof text, "%lld %03lld %s", whole / 1000, whole % 1000, unit);
    } else if (v >= 100) {
        std::snprintf(text, sizeof text, "%.0f %s", v, unit);
    } else if (v >= 1) {
        std::snprintf(text, sizeof text, "%.3g %s", v, unit);
    } else {
        std::snprintf(text, sizeof text, "%.2g %s", v, unit);
    }
    return text;
}

inline std::string formatRatio(double r) {
    char text[32];
    std::snprintf(text, sizeof text, r >= 100 ? "%.0fx" : r >= 10 ? "%.1fx" : "%.2fx", r);
    return text;
}

// A fresh folder under $TMPDIR (or /tmp); the caller removes it.
inline std::filesystem::path makeTempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        (std::filesystem::path(base && *base ? base : "/tmp") / "tenfold-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return pattern;
}

// A store file for one benchmark run, with any earlier run's file and its journals removed.
inline std::string freshFile(const std::filesystem::path& folder, const char* name) {
    const std::filesystem::path path = folder / (std::string(name) + ".db");
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    return path.string();
}

}  // namespace tenfold::bench
