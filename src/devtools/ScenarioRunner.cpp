/*
 * Plays scenario lines against a game session. Text flows from runFile through runStream to
 * runLine, which parses one JSON object and hands it to step; step takes the first branch whose
 * key the object contains and passes store and advert steps on to storeStep and videoStep. Steps
 * that need game time go through frame, which runs the runtime once and then deals with a quit or
 * a requested restart. The quit_ flag ties these together: once it is set, the frame loops stop
 * and step accepts only clock and restart lines. A refused step returns false with its reason in
 * error, which ends the stream.
 */
#include "devtools/ScenarioRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "devtools/GameState.h"
#include "platform/HitTest.h"
#include "platform/Quoted.h"
#include "platform/widgets/Widgets.h"
#include "scenes/GameModules.h"

namespace tenfold::devtools {
namespace {

using nlohmann::json;

// Tries the stored form first and the service form second. An empty result means that neither
// parser took the text, so callers use it as their validity check.
std::optional<DateTime> parseMoment(const std::string& text) {
    if (auto d = DateTime::parseStoredText(text)) return d;
    return DateTime::parseServiceText(text);
}

// Stops at the first key of s that is not in the list and names it in error. It does not ask for
// any key to be present, so callers still check required fields and their types. s must be a JSON
// object, because an iterator over another type has no key.
bool onlyKeys(const json& s, std::initializer_list<const char*> keys, std::string& error) {
    for (auto it = s.begin(); it != s.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) {
            error = "unknown field " + quoteInput(it.key());
            return false;
        }
    }
    return true;
}

}  // namespace

// The newline is added only for stdout; an output callback gets the bare text and ends the line
// itself if it wants to.
void ScenarioRunner::emit(const std::string& text) {
    if (output)
        output(text);
    else
        std::printf("%s\n", text.c_str());
}

// Draws through afterFrame before looking at quit or restart requests, so the callback still sees
// the game that ran the frame. Servicing a request can replace the runtime, so a caller must fetch
// session_.runtime() again after this call instead of keeping an old reference.
void ScenarioRunner::frame(double dt) {
    Runtime& rt = session_.runtime();
    rt.frame(dt);
    if (afterFrame) afterFrame();
    if (rt.app().quitRequested()) {
        session_.quit();
        quit_ = true;
        return;
    }
    // A backup the player chose restarts the game on it; a restart that failed ends the run.
    std::string error;
    // A failed request is only logged while the session still has a runtime, and the scenario goes
    // on. With no runtime left there is nothing to run frames on, so quit_ stops the loops.
    if (!session_.serviceRequests(error)) {
        if (session_.hasRuntime())
            session_.runtime().log().write("store: " + error);
        else
            quit_ = true;
    }
}

// The number of frames is fixed at the start by rounding: 2.5 s at 60 fps gives 150 frames of 1/60
// s, while 0.004 s gives 0.24 and so no frame at all. fps must be above zero. The maxFramesPerStep
// bound is applied by step, not here, so a direct caller sets its own limit.
void ScenarioRunner::runFrames(double seconds, double fps) {
    const double dt = 1.0 / fps;
    const auto frames = static_cast<long long>(std::llround(seconds * fps));
    for (long long i = 0; i < frames && !quit_; ++i) frame(dt);
}

// The branches are tried in the order they stand here, whatever the order of keys on the line, and
// each one returns. A new step needs its own branch before the final refusal.
bool ScenarioRunner::step(const json& s, std::string& error) {
    if (!s.is_object() || s.empty()) {
        error = "expected one JSON object with a step";
        return false;
    }
    // Checked ahead of the branches, so that a press, wait or state line after a quit gets this
    // one answer.
    if (quit_ && !s.contains("restart") && !s.contains("clock")) {
        error = "the game has quit; only the clock and a restart can follow";
        return false;
    }
    Runtime& rt = session_.runtime();
    if (s.contains("press")) {
        if (!onlyKeys(s, {"press"}, error)) return false;
        // The comma expression stores the reason and then yields false, so a refusal fits in one
        // return; the other steps use the same form.
        if (!s["press"].is_string()) return (error = "press needs an object path", false);
        SceneObject* o = rt.find(s["press"].get<std::string>());
        // A path that finds nothing and an object without a Button both leave b null and share one
        // message.
        Button* b = o ? o->getComponent<Button>() : nullptr;
        if (!b) return (error = "no button at " + quoteInput(s["press"].get<std::string>()), false);
        if (!b->press())
            return (error = "the button at " + quoteInput(s["press"].get<std::string>()) +
                            " is not active or not interactable",
                    false);
        return true;
    }
    if (s.contains("type")) {
        const json& t = s["type"];
        // The order of these tests matters: t is const, and operator[] on a const json must not be
        // given a missing key, so contains comes before each lookup.
        if (!t.is_object() || !t.contains("path") || !t["path"].is_string() || !t.contains("text") ||
            !t["text"].is_string())
            return (error = "type needs {\"path\": ..., \"text\": ...}", false);
        SceneObject* o = rt.find(t["path"].get<std::string>());
        InputField* f = o ? o->getComponent<InputField>() : nullptr;
        if (!f) return (error = "no input field at " + quoteInput(t["path"].get<std::string>()), false);
        f->submit(t["text"].get<std::string>());  // text the field refuses leaves it unchanged
        return true;
    }
    if (s.contains("toggle")) {
        const json& t = s["toggle"];
        if (!t.is_object() || !t.contains("path") || !t["path"].is_string() || !t.contains("on") ||
            !t["on"].is_boolean())
            return (error = "toggle needs {\"path\": ..., \"on\": true|false}", false);
        SceneObject* o = rt.find(t["path"].get<std::string>());
        Toggle* g = o ? o->getComponent<Toggle>() : nullptr;
        if (!g) return (error = "no toggle at " + quoteInput(t["path"].get<std::string>()), false);
        if (!g->set(t["on"].get<bool>()))
            return (error = "the toggle is not active or not interactable", false);
        return true;
    }
    if (s.contains("tap")) {
        if (!onlyKeys(s, {"tap"}, error)) return false;
        // Each tap runs one frame, so the smaller of the two bounds applies. By default that is
        // 100000 taps against 5184000 frames; with maxFramesPerStep lowered to 600, both the check
        // and the message say 600.
        if (!s["tap"].is_number_integer() || s["tap"].get<long long>() < 0 ||
            s["tap"].get<long long>() > std::min(kMaxTapsPerStep, maxFramesPerStep))
            return (error = "tap needs a count from 0 to " +
                            std::to_string(std::min(kMaxTapsPerStep, maxFramesPerStep)),
                    false);
        const long long n = s["tap"].get<long long>();
        // A player's tap at the middle of the tap area: a window or panel over it takes the tap
        // instead. While the tap area is not on screen the taps land nowhere.
        for (long long i = 0; i < n && !quit_; ++i) {
            Runtime& now = session_.runtime();  // a restore between taps starts a new game
            // The area is looked up and the layout rebuilt for every tap, because the frame in
            // between may move, cover or remove it. If the fight goes away midway the step fails,
            // but the taps already made keep their effect.
            SceneObject* area = fightTapArea(now);
            if (!area || !area->getComponent<Button>()) return (error = "the fight is not on screen", false);
            ScreenLayout layout;
            layout.build(now);
            if (const ScreenNode* node = layout.find(area))
                tapAt(now, node->rect.x + node->rect.w / 2, node->rect.y + node->rect.h / 2);
            // Runs even when the area had no place in the layout, so a tap that lands nowhere
            // still uses up its frame.
            frame(1.0 / 60.0);
        }
        return true;
    }
    if (s.contains("point")) {
        // A mouse comes to rest on the middle of an object on screen, as a player points at it.
        if (!onlyKeys(s, {"point"}, error)) return false;
        if (!s["point"].is_string()) return (error = "point needs an object path", false);
        SceneObject* o = rt.find(s["point"].get<std::string>());
        ScreenLayout layout;
        layout.build(rt);
        // A missing object and one that exists but is not laid out on screen both end as a null
        // node and get the same refusal.
        const ScreenNode* node = o ? layout.find(o) : nullptr;
        if (!node)
            return (error = "nothing on screen at " + quoteInput(s["point"].get<std::string>()), false);
        // Only the pointer's state changes and no frame runs, so a wait has to follow for the game
        // to react to the hovering.
        rt.pointer().x = node->rect.x + node->rect.w / 2;
        rt.pointer().y = node->rect.y + node->rect.h / 2;
        rt.pointer().hovering = true;
        return true;
    }
    if (s.contains("wait")) {
        if (!onlyKeys(s, {"wait", "fps"}, error)) return false;
        if (!s["wait"].is_number() || !(s["wait"].get<double>() >= 0) ||
            s["wait"].get<double>() > kMaxWaitSeconds)
            return (error = "wait needs seconds from 0 to " +
                            std::to_string(static_cast<long long>(kMaxWaitSeconds)) + " (a week)",
                    false);
        double fps = 60;
        if (s.contains("fps")) {
            if (!s["fps"].is_number() || !(s["fps"].get<double>() >= 1) || s["fps"].get<double>() > 1000)
                return (error = "fps needs 1 to 1000", false);
            fps = s["fps"].get<double>();
        }
        const double seconds = s["wait"].get<double>();
        // A day at 60 fps runs in well under a minute; a month at 1000 fps would take hours.
        if (std::llround(seconds * fps) > maxFramesPerStep)
            return (error = "wait of " + std::to_string(std::llround(seconds)) + " s at " +
                            std::to_string(std::llround(fps)) + " fps is more than " +
                            std::to_string(maxFramesPerStep) +
                            " frames (a day at 60 fps): lower the fps or split the wait",
                    false);
        runFrames(seconds, fps);
        return true;
    }
    if (s.contains("clock")) {
        const json& c = s["clock"];
        if (!c.is_object() || c.empty())
            return (error = "clock needs {\"local\": ..., \"network\": ...}", false);
        if (!onlyKeys(c, {"local", "network"}, error)) return false;
        // Both moments are parsed and checked before either is applied, so a bad network value
        // leaves the device clock alone. networkNone tells an explicit "none" apart from a line
        // without the network key, since network is empty in both cases.
        std::optional<DateTime> local, network;
        bool networkNone = false;
        if (c.contains("local")) {
            if (!c["local"].is_string() || !(local = parseMoment(c["local"].get<std::string>())))
                return (error = "clock.local needs a moment like \"2026-12-23 08:00:00\"", false);
            if (!rt.manualDeviceClock()) return (error = "this game runs on the real device clock", false);
        }
        // A closed game can only have its device clock moved. A line that also names the network
        // is refused whole, not half applied.
        if (quit_) {
            if (!local || c.contains("network"))
                return (error = "while the game is closed only clock.local can change", false);
            session_.setClockWhileClosed(*local);
            return true;
        }
        if (c.contains("network")) {
            if (session_.options().services)
                return (error = "the game asks real services (--services): their answers cannot be set",
                        false);
            if (c["network"] == "none")
                networkNone = true;
            else if (!c["network"].is_string() || !(network = parseMoment(c["network"].get<std::string>())))
                return (error = "clock.network needs a moment or \"none\"", false);
        }
        if (local) rt.manualDeviceClock()->set(*local);
        // For "none" the optional is still empty, and passing it on empty is what stands for no
        // answer.
        if (network || networkNone) session_.setNetworkTime(network);
        return true;
    }
    if (s.contains("network")) {
        if (session_.options().services)
            return (error = "the game asks real services (--services): the network cannot be taken away",
                    false);
        // Comparing a json value with a string literal is false for any other type, so a number or
        // null drops through to the refusal without a type check.
        if (s["network"] == "down")
            session_.setNetworkUp(false);
        else if (s["network"] == "up")
            session_.setNetworkUp(true);
        else
            return (error = "network needs \"up\" or \"down\"", false);
        return true;
    }
    if (s.contains("pause")) {
        if (!s["pause"].is_boolean()) return (error = "pause needs true or false", false);
        rt.sendPause(s["pause"].get<bool>());
        // The pause itself may bring a quit request, and no frame runs here to notice it, so the
        // check from frame is repeated.
        if (rt.app().quitRequested()) {
            session_.quit();
            quit_ = true;
        }
        return true;
    }
    if (s.contains("set")) return applySet(rt, s["set"], error);
    if (s.contains("state")) {
        // An indent of -1 keeps the state on one line, and the replace handler writes the Unicode
        // replacement character for invalid UTF-8 where dump would otherwise throw.
        emit(stateToJson(rt).dump(-1, ' ', false, json::error_handler_t::replace));
        return true;
    }
    if (s.contains("quit")) {
        session_.quit();
        quit_ = true;
        return true;
    }
    if (s.contains("restart")) {
        if (!onlyKeys(s, {"restart", "save"}, error)) return false;
        if (s.contains("save") && !s["save"].is_boolean())
            return (error = "restart.save needs true or false", false);
        // Without the save on quit the game is killed: it keeps only what its store committed.
        if (!session_.restart(error, s.value("save", true))) return false;
        // Reached only when the restart succeeded; after a failed one the flag stays as it was, so
        // a closed game still counts as closed.
        quit_ = false;
        return true;
    }
    if (s.contains("store")) return storeStep(rt, s, error);
    if (s.contains("video") || s.contains("ads")) return videoStep(rt, s, error);
    // The check at the top ruled out an empty object, so begin() has a key. json keeps its keys
    // sorted, so of several unknown ones the alphabetically first is named.
    error = "unknown step " + quoteInput(s.begin().key());
    return false;
}

// The cast doubles as the test that the sandbox store is in use; with another store service it
// gives null and the step is refused.
bool ScenarioRunner::storeStep(Runtime& rt, const json& s, std::string& error) {
    if (!onlyKeys(s, {"store"}, error)) return false;
    auto* store = dynamic_cast<SandboxStoreService*>(&rt.storeService());
    if (!store) return (error = "the store is not the one in test mode", false);
    const std::string what = s["store"].is_string() ? s["store"].get<std::string>() : "";
    // Availability is a switch that needs no open purchase, so it returns before the answers
    // below, which do.
    if (what == "unavailable" || what == "available") {
        store->unavailable = what == "unavailable";
        return true;
    }
    bool answered = false;
    if (what == "complete")
        answered = store->confirm();
    else if (what == "fail")
        answered = store->decline();
    else if (what == "cancel")
        answered = store->cancel();
    else
        return (error = "store needs \"complete\", \"fail\", \"cancel\", \"unavailable\" or \"available\"",
                false);
    if (!answered) return (error = "no purchase waits for its confirmation", false);
    return true;
}

// Serves two keys, each with its own list of allowed fields, so a line holding both video and ads
// is refused.
bool ScenarioRunner::videoStep(Runtime& rt, const json& s, std::string& error) {
    auto* ads = dynamic_cast<SandboxAdService*>(&rt.ads());
    if (!ads) return (error = "the ad service is not the one in test mode", false);
    if (s.contains("ads")) {
        if (!onlyKeys(s, {"ads"}, error)) return false;
        const json& a = s["ads"];
        if (!a.is_object() || a.empty())
            return (error = "ads needs {\"latency\", \"fillRate\", \"neverLoad\", \"videoSeconds\"}", false);
        if (!onlyKeys(a, {"latency", "fillRate", "neverLoad", "videoSeconds"}, error)) return false;
        // An absent key counts as success and leaves out untouched, so that setting keeps its
        // current value.
        auto seconds = [&](const char* k, double& out) {
            if (!a.contains(k)) return true;
            if (!a[k].is_number() || !(a[k].get<double>() >= 0) || a[k].get<double>() > 3600)
                return (error = std::string("ads.") + k + " needs seconds from 0 to 3600", false);
            out = a[k].get<double>();
            return true;
        };
        // The new values are collected in copies that start from the current settings and are
        // written back only after every field has passed. With {"latency": 2, "fillRate": 5} the
        // fill rate is refused and the latency does not change either.
        double latency = ads->loadSeconds, video = ads->videoSeconds, fill = ads->fillRate;
        if (!seconds("latency", latency) || !seconds("videoSeconds", video)) return false;
        if (a.contains("fillRate")) {
            if (!a["fillRate"].is_number() || !(a["fillRate"].get<double>() >= 0) ||
                a["fillRate"].get<double>() > 1)
                return (error = "ads.fillRate needs 0 to 1", false);
            fill = a["fillRate"].get<double>();
        }
        if (a.contains("neverLoad") && !a["neverLoad"].is_boolean())
            return (error = "ads.neverLoad needs true or false", false);
        ads->loadSeconds = latency;
        ads->videoSeconds = video;
        ads->fillRate = fill;
        if (a.contains("neverLoad")) ads->neverLoad = a["neverLoad"].get<bool>();
        return true;
    }
    if (!onlyKeys(s, {"video"}, error)) return false;
    const std::string what = s["video"].is_string() ? s["video"].get<std::string>() : "";
    if (what == "load") {
        ads->answerLoadsNow();
        frame(1.0 / 60.0);
        return true;
    }
    if (what != "finish" && what != "close")
        return (error = "video needs \"load\", \"finish\" or \"close\"", false);
    // Only finish and close need a video on screen; load has returned above. The word is checked
    // first, so a misspelt one gets the list of words and not this message.
    if (!ads->playing()) return (error = "no video is playing", false);
    if (what == "finish")
        ads->finishVideo();
    else
        ads->closeVideo();
    frame(1.0 / 60.0);  // the reward notice comes at the service's next poll
    return true;
}

// Returns true for a skipped line as well as for a step that worked. lineNumber serves only the
// message.
bool ScenarioRunner::runLine(const std::string& line, int lineNumber, std::string& error) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') return true;  // blank lines and comments
    std::string why;
    // The JSON reader would end the line at a NUL byte and run what came before it.
    if (const auto nul = line.find('\0'); nul != std::string::npos) {
        // find counts from 0 and columns from 1, so a NUL as the fourth byte is found at 3 and
        // reported at column 4.
        why = "a NUL byte at column " + std::to_string(nul + 1);
    } else if (line.size() > kMaxLineBytes) {
        why = "longer than " + std::to_string(kMaxLineBytes) + " bytes";
    } else {
        // With exceptions turned off, malformed text comes back as a discarded value, which
        // becomes an ordinary refusal.
        const json s = json::parse(line, nullptr, false);
        if (s.is_discarded())
            why = "not valid JSON";
        else if (step(s, why))
            return true;
    }
    error = "line " + std::to_string(lineNumber) + ": " + why;
    return false;
}

// Blank and comment lines are counted too, so the reported number matches the one an editor shows.
// Steps before the failing line stay in effect, and an empty stream succeeds.
bool ScenarioRunner::runStream(std::istream& in, std::string& error) {
    std::string line;
    int n = 0;
    while (std::getline(in, line))
        if (!runLine(line, ++n, error)) return false;
    return true;
}

// Only a file that cannot be opened is reported by its path; later errors carry the line number
// from runLine.
bool ScenarioRunner::runFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    return runStream(in, error);
}

}  // namespace tenfold::devtools
