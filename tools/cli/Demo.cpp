// `demo`: builds a runtime, runs a few seconds of frames and prints what happened.
#include "cli/Demo.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/Runtime.h"

namespace tenfold::cli {
namespace {

// A tiny component that shows the engine at work: a repeating call and a routine.
class Heartbeat : public Component {
public:
    int beats = 0;
    int routineSteps = 0;
    void onStarted() override {
        scheduleRepeating("Beat", 0.5, 0.5, [this] { ++beats; });
        startRoutine(Count());
    }
    Routine Count() {
        for (;;) {
            co_await waitScaled(1.0);
            ++routineSteps;
        }
    }
};

}  // namespace

int runDemo(const Options& opts) {
    std::string error;
    auto parsed = opts.parseRest({"seconds"}, {}, error);
    if (!parsed) return fail(error);
    double seconds = 3.0;
    if (auto it = parsed->values.find("seconds"); it != parsed->values.end()) {
        try {
            seconds = std::stod(it->second);
        } catch (...) {
            return fail("--seconds needs a number");
        }
        if (!(seconds >= 0 && seconds <= 86400)) return fail("--seconds must be between 0 and 86400");
    }
    Runtime rt;
    auto& hb = rt.createObject("Heartbeat").addComponent<Heartbeat>();
    rt.runFor(seconds, 60);
    nlohmann::json out{{"seconds", seconds},
                       {"frames", rt.clock().frameCount()},
                       {"beats", hb.beats},
                       {"routineSteps", hb.routineSteps}};
    if (opts.json)
        printJson(out.dump());
    else
        std::printf("ran %.1f s in %llu frames: %d repeating calls, %d routine steps\n", seconds,
                    static_cast<unsigned long long>(rt.clock().frameCount()), hb.beats, hb.routineSteps);
    return 0;
}

}  // namespace tenfold::cli
