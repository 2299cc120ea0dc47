#include "cli/AutoplayPlot.h"

#include <plplot.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "platform/Quoted.h"

namespace tenfold::cli {
namespace {

struct Curve {
    const char* name;
    PLINT colour;  // of the colour map 0
    std::function<double(const autoplay::Sample&)> value;
};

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
    const Curve curves[] = {
        {"best level", 1, [](const autoplay::Sample& s) { return std::log10(std::max(1, s.lvlMax)); }},
        {"DPS", 3, [](const autoplay::Sample& s) { return log10Of(s.DPS); }},
        {"DPC", 9, [](const autoplay::Sample& s) { return log10Of(s.DPC); }},
        {"silver", 8, [](const autoplay::Sample& s) { return log10Of(s.silver); }},
        {"entities", 13, [](const autoplay::Sample& s) { return log10Of(s.entities); }},
    };
    std::vector<PLFLT> x;
    for (const auto& s : samples) x.push_back(s.hours);
    std::vector<std::vector<PLFLT>> ys;
    double top = 1;
    for (const Curve& c : curves) {
        std::vector<PLFLT> y;
        for (const auto& s : samples) y.push_back(c.value(s));
        top = std::max(top, *std::max_element(y.begin(), y.end()));
        ys.push_back(std::move(y));
    }
    top = std::ceil(top + 0.5);

    plsdev("pngcairo");
    plsfnam(path.c_str());
    plsetopt("geometry", "960x600");
    plscolbg(255, 255, 255);
    plscol0(15, 0, 0, 0);
    plinit();
    plcol0(15);
    plschr(0, 0.8);
    // Axis code 20: a linear x axis and a logarithmic y axis (the values are given as log10).
    plenv(x.front(), std::max(x.back(), x.front() + 1e-3), 0, top, 0, 20);
    pllab("simulated hours", "value (log scale)", title.c_str());
    PLINT colours[std::size(curves)], lineColours[std::size(curves)], styles[std::size(curves)];
    PLFLT widths[std::size(curves)];
    const char* names[std::size(curves)];
    PLINT opts[std::size(curves)];
    for (std::size_t i = 0; i < std::size(curves); ++i) {
        plcol0(curves[i].colour);
        plwidth(2);
        plline(static_cast<PLINT>(x.size()), x.data(), ys[i].data());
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
             PL_POSITION_LEFT | PL_POSITION_TOP | PL_POSITION_INSIDE, 0.02, 0.02, 0.1, 0, 15, 1, 0, 0,
             static_cast<PLINT>(std::size(curves)), opts, 1.0, 0.8, 2.0, 1.0, colours, names, nullptr,
             nullptr, nullptr, nullptr, lineColours, styles, widths, nullptr, nullptr, nullptr, nullptr);
    plend();
    return true;
}

}  // namespace tenfold::cli
