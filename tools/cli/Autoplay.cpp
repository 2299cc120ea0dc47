// `autoplay --hours H [--policy NAME] [--seed S] [--csv FILE] [--plot FILE.png]`: a simulated
// player plays the main game through its widgets, with a progress bar on stderr, a CSV of the
// curves, a PNG plot and the milestones' times.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "autoplay/Autoplayer.h"
#include "cli/AutoplayPlot.h"
#include "cli/Commands.h"
#include "cli/Session.h"
#include "platform/Quoted.h"

namespace tenfold::cli {
namespace {

// Checks the options, opens a session and lets the autoplayer play it, collecting each sample for
// the plot and the closing summary while writing it to the CSV and refreshing the progress bar.
// After the run the session is finished first, then the CSV is flushed and the plot drawn, and
// last the result goes out as JSON or as a table. Bad options and an unwritable CSV path end the
// command before any play; a plot that fails is reported only after it.
constexpr const char* kCsvHeader =
    "hours,level,best_level,DPS,DPC,silver,entities,entities_inactive,gold,"
    "elevations,boss_level,artifacts,hero_levels";

// The fields must keep the order of kCsvHeader, since nothing else ties a value to its column.
// Hours keep four decimals, steps of 0.36 seconds.
std::string csvRow(const autoplay::Sample& s) {
    using autoplay::scientific;
    char hours[32];
    std::snprintf(hours, sizeof hours, "%.4f", s.hours);
    return std::string(hours) + "," + std::to_string(s.lvl) + "," + std::to_string(s.lvlMax) + "," +
           scientific(s.DPS) + "," + scientific(s.DPC) + "," + scientific(s.silver) + "," +
           scientific(s.entities) + "," + scientific(s.entitiesInactive) + "," + scientific(s.gold) + "," +
           std::to_string(s.elevations) + "," + std::to_string(s.bossLvl) + "," +
           std::to_string(s.artifactsOwned) + "," + std::to_string(s.heroLevels);
}

std::string hoursText(double hours) {
    // Rounds to whole minutes before splitting, so the minutes can never read 60: 1.999 hours is
    // 119.94 minutes, becomes 120 and prints as 2:00.
    const long minutes = std::lround(hours * 60);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", minutes / 60, minutes % 60);
    return text;
}

// "[#######.............]  7.0/24 h  level 57 (best 61)  2400x"
void drawProgress(double hours, double total, const autoplay::Sample& s, double wallSeconds, bool last) {
    constexpr int kWidth = 30;
    // The fraction is cut off: 7 of 24 hours gives 8.75 and draws 8 marks. The cap holds the bar
    // at 30 when the last sample lies past the total, and a total of zero counts as done.
    const int filled = total > 0 ? static_cast<int>(kWidth * std::min(1.0, hours / total)) : kWidth;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(kWidth, '.');
    const double speed = wallSeconds > 0 ? hours * 3600 / wallSeconds : 0;
    // The carriage return draws over the previous bar, so the line is ended only by the last call.
    std::fprintf(stderr, "\r[%s] %5.1f/%g h  level %d (best %d)  %.0fx real time ", bar.c_str(), hours, total,
                 s.lvl, s.lvlMax, speed);
    if (last) std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace

int runAutoplay(const Options& opts, const Arguments& args) {
    const auto& v = args.values;
    double hours = 0;
    if (!parseNumber(v.at("hours"), 0, 24 * 31, hours))
        return fail("--hours needs a number from 0 to 744 (a month)");
    const std::string policyName = v.count("policy") ? v.at("policy") : "active";
    const auto policy = autoplay::Policy::named(policyName);
    if (!policy)
        return fail("unknown policy " + quoteInput(policyName) + "; the policies are " +
                    std::string(autoplay::Policy::names()));
    // The upper bound is the largest 32-bit unsigned value, so the cast at openSession keeps the
    // seed whole.
    long long seed = 20261223;
    if (v.count("seed") && !parseInt(v.at("seed"), 0, 4294967295LL, seed))
        return fail("--seed needs a whole number from 0 to 4294967295");
    std::ofstream csv;
    if (v.count("csv")) {
        // Opened before the session, so a bad path costs no simulated run.
        csv.open(v.at("csv"));
        if (!csv) return fail(quoteInput(v.at("csv")) + ": cannot be written");
        csv << kCsvHeader << "\n";
    }

    std::string error;
    int failCode = 2;
    auto session = openSession(opts, error, failCode, static_cast<std::uint32_t>(seed));
    if (!session) return fail(error, failCode);
    // The time services answer with the device's clock, so the daily rules know the day.
    session->setNetworkTime(session->runtime().deviceClock().now());

    autoplay::Autoplayer player(*session, *policy);
    std::vector<autoplay::Sample> samples;
    const auto started = std::chrono::steady_clock::now();
    // The steady clock keeps the speed and the redraw interval right even if the system time is
    // changed during the run.
    auto wall = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    // Below zero, so that the first sample draws at once instead of waiting 0.2 seconds.
    double lastDrawn = -1;
    player.onSample = [&](const autoplay::Sample& s) {
        samples.push_back(s);
        if (csv) csv << csvRow(s) << "\n";
        if (wall() - lastDrawn >= 0.2) lastDrawn = wall(), drawProgress(s.hours, hours, s, wall(), false);
    };
    const bool played = player.run(hours, error);
    // Drawn outside the 0.2 second limit, so the bar shows the final sample and ends its line
    // before any error or result is printed.
    if (!samples.empty()) drawProgress(samples.back().hours, hours, samples.back(), wall(), true);
    if (!played) return fail("the game could not start again: " + error);
    // Comes before the CSV and plot checks, so a failed output file does not leave the session
    // unfinished. Its code is returned once everything is printed.
    const int code = finishSession(*session, 0);
    // Buffered rows may reach the disk only now, so a failed write can first show here. Without
    // --csv the file is not open and the check is skipped.
    if (csv.is_open() && !csv.flush()) return fail(quoteInput(v.at("csv")) + ": could not be written whole");
    if (v.count("plot")) {
        const std::string title = "Tenfold, " + policy->name + " player, " + hoursText(hours) + " h";
        if (!writeAutoplayPlot(v.at("plot"), title, samples, error)) return fail(error);
    }

    const autoplay::Sample& last = samples.back();
    if (opts.json) {
        nlohmann::json milestones = nlohmann::json::object();
        // A milestone that was not reached stays in the object as null, so the keys are the same
        // for every run.
        for (const auto& m : player.milestones().all())
            milestones[m.name] = m.hours ? nlohmann::json(*m.hours) : nlohmann::json(nullptr);
        printJson(nlohmann::json{{"policy", policy->name},
                                 {"hours", hours},
                                 {"taps", player.taps()},
                                 {"wallSeconds", wall()},
                                 {"level", last.lvl},
                                 {"lvlMax", last.lvlMax},
                                 {"DPS", last.DPS.toString()},
                                 {"DPC", last.DPC.toString()},
                                 {"elevations", last.elevations},
                                 {"milestones", milestones}}
                      .dump());
        return code;
    }
    std::printf(
        "%s player, %s simulated hours in %.1f s: best level %d, DPS %s, DPC %s, %d elevations, "
        "%llu taps\n",
        policy->name.c_str(), hoursText(hours).c_str(), wall(), last.lvlMax,
        autoplay::scientific(last.DPS).c_str(), autoplay::scientific(last.DPC).c_str(), last.elevations,
        static_cast<unsigned long long>(player.taps()));
    std::printf("| milestone | reached after (h:mm) |\n|---|---|\n");
    for (const auto& m : player.milestones().all())
        std::printf("| %s | %s |\n", m.name.c_str(), m.hours ? hoursText(*m.hours).c_str() : "not reached");
    return code;
}

}  // namespace tenfold::cli
