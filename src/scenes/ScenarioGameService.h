// The game services as the scenario's network answers them (POSTs to /games/<call>), in memory for
// one run: any valid name signs in, cloud slots keep their versions as the real service does, and
// another device can save to every slot between two steps, so a scenario can show what the player
// sees when the other device's copy stays.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Http.h"

namespace tenfold {

class ScenarioGameService {
public:
    // The answer to a call to /games/<call> with these headers ("Name: value") and this body.
    HttpResponse answer(const std::string& call, const std::vector<std::string>& headers,
                        const std::string& body);
    // Another device signed in to the same account saves to every slot: each moves to its next
    // version, with that device's description and the bytes it already held.
    void anotherDeviceSaves();

private:
    struct Slot {
        std::string description, data;  // data in base64, as it came
        std::int64_t version = 0;
    };
    std::string token_;  // the live session's, empty when signed out
    int signIns_ = 0;
    std::map<std::string, Slot> slots_;
    std::map<std::string, std::int64_t> steps_;
    std::string player_;
    std::int64_t best_ = -1;  // no score yet
};

}  // namespace tenfold
