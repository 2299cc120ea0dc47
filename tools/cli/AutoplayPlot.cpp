#include "cli/AutoplayPlot.h"

#include <plplot.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/Quoted.h"

namespace tenfold::cli {
namespace {

struct Curve {
    const char* name;
    PLINT colour;  // of the colour map 0
    std::function<double(const autoplay::Sample&)> value;
};

// Each value holds until the next sample: a run that was closed for hours shows a flat line and then
// the jump of its return, not a slope across the time away.
void steps(const std::vector<PLFLT>& x, const std::vector<PLFLT>& y, std::vector<PLFLT>& sx,
           std::vector<PLFLT>& sy) {
    sx.clear();
    sy.clear();
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (i > 0) sx.push_back(x[i]), sy.push_back(y[i - 1]);
        sx.push_back(x[i]);
        sy.push_back(y[i]);
    }
}

void stepLine(const std::vector<PLFLT>& x, const std::vector<PLFLT>& y) {
    std::vector<PLFLT> sx, sy;
    steps(x, y, sx, sy);
    plline(static_cast<PLINT>(sx.size()), sx.data(), sy.data());
}

}  // namespace

bool writeAutoplayPlot(const std::string& path, const std::string& title,
                       const std::vector<autoplay::Sample>& samples, std::string& error) {
    if (samples.size() < 2) return (error = "too few samples to plot", false);
    // PLplot ends the process on a file it cannot open: the path is tried first.
    if (std::FILE* f = std::fopen(path.c_str(), "wb"))
        std::fclose(f);
    else
        return (error = quoteInput(path) + ": cannot be written", false);

    using autoplay::log10Of;
    // The upper plot: the best level and the elevations on a linear scale; the lower: the damage and
    // the currencies on a log scale.
    const Curve curves[] = {
        {"DPS", 3, [](const autoplay::Sample& s) { return log10Of(s.DPS); }},
        {"DPC", 9, [](const autoplay::Sample& s) { return log10Of(s.DPC); }},
        {"silver", 8, [](const autoplay::Sample& s) { return log10Of(s.silver); }},
        {"entities", 13, [](const autoplay::Sample& s) { return log10Of(s.entities); }},
        {"gold", 6, [](const autoplay::Sample& s) { return log10Of(s.gold); }},
    };
    std::vector<PLFLT> x, level, best, elevations;
    int topLevel = 1;
    for (const auto& s : samples) {
        x.push_back(s.hours);
        level.push_back(s.lvl);
        best.push_back(s.lvlMax);
        elevations.push_back(s.elevations);
        topLevel = std::max(topLevel, s.lvlMax);
    }
    std::vector<std::vector<PLFLT>> ys;
    double top = 1;
    for (const Curve& c : curves) {
        std::vector<PLFLT> y;
        for (const auto& s : samples) y.push_back(c.value(s));
        top = std::max(top, *std::max_element(y.begin(), y.end()));
        ys.push_back(std::move(y));
    }
    top = std::ceil(top + 0.5);
    const double right = std::max(x.back(), x.front() + 1e-3);

    plsdev("pngcairo");
    plsfnam(path.c_str());
    plsetopt("geometry", "960x760");
    plscolbg(255, 255, 255);
    plscol0(15, 0, 0, 0);
    plscol0(6, 200, 150, 0);  // gold, darker than the map's wheat so it reads on white
    plinit();
    plcol0(15);
    plschr(0, 0.75);

    pladv(0);
    // Both plots leave the right side to their legends, off the curves.
    plvpor(0.08, 0.78, 0.62, 0.92);
    plwind(x.front(), right, 0, topLevel * 1.1 + 1);
    plbox("bcnst", 0, 0, "bcnstv", 0, 0);
    pllab("", "level", title.c_str());
    plcol0(7);
    plwidth(3);
    stepLine(x, best);
    plcol0(1);
    plwidth(2);
    stepLine(x, level);
    // Elevations as a step line on the same axes, scaled so that ten reach the top.
    std::vector<PLFLT> scaled;
    for (double e : elevations) scaled.push_back(e * (topLevel * 1.1 + 1) / 10);
    plcol0(13);
    stepLine(x, scaled);
    plcol0(15);
    plwidth(1);
    plmtex("rv", 1.0, 0.95, 0, "red: level");
    plmtex("rv", 1.0, 0.85, 0, "grey: best level");
    plmtex("rv", 1.0, 0.75, 0, "magenta:");
    plmtex("rv", 1.0, 0.65, 0, "elevations,");
    plmtex("rv", 1.0, 0.55, 0, "10 at the top");

    plvpor(0.08, 0.78, 0.08, 0.55);
    plwind(x.front(), right, 0, top);
    // The y values are log10: a tick at every decade, a label at every fifth.
    plbox("bcnst", 0, 0, "bcstv", 1, 0);
    for (int k = 0; k <= static_cast<int>(top); k += 5) {
        const std::string label = "10#u" + std::to_string(k) + "#d";
        plmtex("lv", 0.5, k / top, 0.5, label.c_str());
    }
    pllab("simulated hours", "value (log scale)", "");
    PLINT colours[std::size(curves)], lineColours[std::size(curves)], styles[std::size(curves)];
    PLFLT widths[std::size(curves)];
    const char* names[std::size(curves)];
    PLINT opts[std::size(curves)];
    for (std::size_t i = 0; i < std::size(curves); ++i) {
        plcol0(curves[i].colour);
        plwidth(2);
        stepLine(x, ys[i]);
        colours[i] = 15;
        lineColours[i] = curves[i].colour;
        styles[i] = 1;
        widths[i] = 2;
        names[i] = curves[i].name;
        opts[i] = PL_LEGEND_LINE;
    }
    plcol0(15);
    plwidth(1);
    PLFLT legendWidth = 0, legendHeight = 0;
    pllegend(&legendWidth, &legendHeight, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX,
             PL_POSITION_RIGHT | PL_POSITION_TOP | PL_POSITION_OUTSIDE, 0.02, 0.0, 0.08, 0, 15, 1, 0, 0,
             static_cast<PLINT>(std::size(curves)), opts, 0.5, 0.8, 2.0, 0.0, colours, names, nullptr,
             nullptr, nullptr, nullptr, lineColours, styles, widths, nullptr, nullptr, nullptr, nullptr);
    plend();
    return true;
}

}  // namespace tenfold::cli
