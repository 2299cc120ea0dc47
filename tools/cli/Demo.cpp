// `demo`: builds a runtime, runs a few seconds of frames and prints what happened.
#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/Commands.h"
#include "cli/Session.h"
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

int runDemo(const Options& opts, const Arguments& args) {
    double seconds = 3.0;
    if (args.values.count("seconds") && !parseNumber(args.values.at("seconds"), 0, 86400, seconds))
        return fail("--seconds needs a number from 0 to 86400");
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
