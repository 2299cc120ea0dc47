// Plays a scenario against a running game: one JSON object a line.
//
//   {"press": "Canvas/Tabs/Heroes"}              press the button at that object path
//   {"type": {"path": "...", "text": "..."}}     fill an input field and confirm it
//   {"toggle": {"path": "...", "on": true}}      switch a toggle
//   {"tap": N}                                   tap the tap area N times, one a frame (hit-tested)
//   {"wait": SECONDS, "fps": F}                  run frames (60 fps unless given)
//   {"clock": {"local": "...", "network": "..."}} set the device clock and/or what the time
//                                                services report ("yyyy-MM-dd HH:mm:ss" or the
//                                                services' "yyyy-MM-dd-HH-mm-ss"; "none" = no answer)
//   {"network": "down"} / {"network": "up"}      take the network away or give it back
//   {"anotherDevice": "save"}                    another device saves to every cloud slot of the
//                                                scenario's game services (a later save from this
//                                                game names a version the slot has moved past)
//   {"pause": true} / {"pause": false}           the application goes to the background and back
//   {"set": {...}}                               developer step: set state directly
//   {"state": true}                              print the state as one JSON line
//   {"quit": true}                               quit the application (it saves as on quit); while
//                                                it is closed, {"clock": {"local": ...}} moves the
//                                                device clock on
//   {"restart": true}                            quit and start again from the store, the device
//                                                clock where it was (or was moved to while closed)
//   {"restart": true, "save": false}             kill the game instead of quitting: only what the
//                                                store committed survives
//   {"store": "complete"|"fail"|"cancel"}        answer the test store's confirmation sheet
//   {"store": "unavailable"|"available"}         purchases fail at once as unavailable, or not
//   {"video": "load"|"finish"|"close"}           answer the loads under way now; let the video on
//                                                screen play out or close it early
//   {"ads": {"latency", "fillRate", "neverLoad", "videoSeconds"}}  configure the test ad service
// A bad line stops the run with its line number and the reason.
#pragma once

#include <functional>
#include <istream>
#include <nlohmann/json.hpp>
#include <string>

#include "scenes/GameSession.h"

namespace tenfold::devtools {

class ScenarioRunner {
public:
    // The bounds of one step, so that no line of a scenario runs for hours.
    static constexpr double kMaxWaitSeconds = 7 * 86400.0;
    static constexpr long long kMaxFramesPerStep = 86400LL * 60;
    static constexpr long long kMaxTapsPerStep = 100000;
    static constexpr std::size_t kMaxLineBytes = 1 << 20;

    explicit ScenarioRunner(GameSession& session) : session_(session) {}

    // The frames one step may run (a fuzzer lowers it, so that no input runs for long).
    long long maxFramesPerStep = kMaxFramesPerStep;
    // Where `state` steps print; stdout unless set.
    std::function<void(const std::string&)> output;
    // Called after every frame the runner runs (the client draws here).
    std::function<void()> afterFrame;

    bool runLine(const std::string& line, int lineNumber, std::string& error);
    bool runStream(std::istream& in, std::string& error);
    bool runFile(const std::string& path, std::string& error);
    bool hasQuit() const { return quit_; }

    // Runs `seconds` of frames at `fps`, stopping early if the game quits.
    void runFrames(double seconds, double fps);

private:
    bool step(const nlohmann::json& s, std::string& error);
    bool storeStep(Runtime& rt, const nlohmann::json& s, std::string& error);
    bool videoStep(Runtime& rt, const nlohmann::json& s, std::string& error);
    void frame(double dt);
    void emit(const std::string& text);

    GameSession& session_;
    bool quit_ = false;
};

}  // namespace tenfold::devtools
