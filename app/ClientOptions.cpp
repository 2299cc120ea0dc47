/*
 * Turns the argument list into a ClientOptions value, or into no value and a message in error.
 * parse walks the list in pairs of option and value, with help as the one option that stands
 * alone, and stops at the first mistake. A repeated option overwrites the earlier value. The rule
 * that ties two options together waits until the whole list is read, so --script may come before
 * --screenshot.
 */
#include "ClientOptions.h"

#include <cstdlib>

#include "localization/LanguageCodes.h"

namespace tenfold::client {

const char* ClientOptions::usage() {
    return "usage: tenfold [--profile DIR] [--content DIR] [--size WxH] [--renderer auto|software|gl]\n"
           "               [--lang en|ru] [--scene loader|main]\n"
           "               [--screenshot FILE.png [--frames N] [--script FILE]]\n"
           "  --profile DIR      where the save store lives (default: the user's data folder)\n"
           "  --content DIR      the authored content folder\n"
           "  --lang en|ru       play in English or Russian this time (the settings' choice stays)\n"
           "  --scene NAME       loader: start as a player does (the tutorial on a first start);\n"
           "                     main: straight in the main game (the default of --screenshot)\n"
           "  --screenshot FILE  run without a display, play the script, write the last frame as PNG\n"
           "  --frames N         frames (1/60 s each) to run after the script, default 1\n"
           "  --script FILE      a scenario of the headless driver (JSON lines: tap, press, wait, set, ...)\n"
           "  --size WxH         window size from 16x16 to 4096x4096, default 540x960\n"
           "  --renderer NAME    auto (default): GL with vsync unless the GL driver draws in software;\n"
           "                     software: SDL's software renderer; gl: the GL driver whatever it is\n";
}

std::optional<ClientOptions> ClientOptions::parse(const std::vector<std::string>& args, std::string& error) {
    ClientOptions o;
    // Accepts a whole decimal number from lo to hi and otherwise leaves out untouched. strtoll
    // stops at the first character it cannot use, so "12a" fails on *end. Empty text would read as
    // 0, which --frames allows, so it has its own test. A number too large for long long comes
    // back as the type's limit and fails the ranges used here.
    auto number = [&](const std::string& text, long long lo, long long hi, long long& out) {
        char* end = nullptr;
        const long long v = std::strtoll(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0' || v < lo || v > hi) return false;
        out = v;
        return true;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            error = "help";
            return std::nullopt;
        }
        // Every option from here on takes a value, so a last argument without one is refused
        // before its name is looked at.
        if (i + 1 >= args.size()) {
            error = "unknown option or missing value: " + a;
            return std::nullopt;
        }
        const std::string& v = args[++i];
        long long n = 0;
        if (a == "--profile")
            o.profileDir = v;
        else if (a == "--content")
            o.contentDir = v;
        else if (a == "--screenshot")
            o.screenshot = v, o.offscreen = true;
        else if (a == "--lang") {
            o.language = languageOfCode(v);
            // The comma operator sets the message first and then returns nullopt.
            if (!o.language) return error = "--lang needs en or ru", std::nullopt;
        } else if (a == "--scene") {
            if (v != "loader" && v != "main") return error = "--scene needs loader or main", std::nullopt;
            o.scene = v;
        } else if (a == "--script")
            o.script = v;
        else if (a == "--frames") {
            if (!number(v, 0, 10'000'000, n)) return error = "--frames needs a count", std::nullopt;
            o.frames = n;
        } else if (a == "--size") {
            // The split is at the first x: "1080x1920" gives 1080 and 1920, while "100x200x300"
            // leaves "200x300" for the height, which number refuses.
            const auto x = v.find('x');
            long long w = 0, h = 0;
            // SDL's software renderer and the drivers behind it fail past 4096 on a side (at 6000 the
            // sanitizer build crashed inside SDL); a 4K portrait screen is 2160x3840.
            if (x == std::string::npos || !number(v.substr(0, x), 16, kLargestSide, w) ||
                !number(v.substr(x + 1), 16, kLargestSide, h))
                return error = "--size needs WxH from 16x16 to 4096x4096, for example 1080x1920",
                       std::nullopt;
            // Both sides are at most kLargestSide here, so the casts to int lose nothing.
            o.width = static_cast<int>(w), o.height = static_cast<int>(h);
        } else if (a == "--renderer") {
            if (v == "auto")
                o.renderer = ClientOptions::Renderer::Auto;
            else if (v == "software")
                o.renderer = ClientOptions::Renderer::Software;
            else if (v == "gl")
                o.renderer = ClientOptions::Renderer::Gl;
            else
                return error = "--renderer needs auto, software or gl", std::nullopt;
        } else {
            error = "unknown option: " + a;
            return std::nullopt;
        }
    }
    if (!o.script.empty() && o.screenshot.empty()) {
        error = "--script needs --screenshot";
        return std::nullopt;
    }
    return o;
}

}  // namespace tenfold::client
