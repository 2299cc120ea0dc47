/*
 * Answers the game-service calls of a scenario from memory, as one chain of checks on the call's
 * name. Sign-in is handled first because it issues the token; the calls after it need that token
 * in a header. Achievements and scores are answered next, and what remains must name a slot, which
 * has to be opened before it can be read or committed. Signing in or out leaves slots, steps and
 * the best score in place.
 */
#include "scenes/ScenarioGameService.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace tenfold {
namespace {

using nlohmann::json;

HttpResponse scenarioReply(const json& body) {
    return HttpResponse{true, 200, body.dump(), {}};
}

HttpResponse scenarioRefusal(long status, const std::string& why) {
    return HttpResponse{false, status, {}, "HTTP " + std::to_string(status) + " (" + why + ")"};
}

std::string scenarioText(const json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

HttpResponse ScenarioGameService::answer(const std::string& call, const std::vector<std::string>& headers,
                                         const std::string& text) {
    // With exceptions turned off, malformed text parses to a discarded value, which is no object,
    // so it gets the same 400 as a JSON array or number.
    const json body = json::parse(text, nullptr, false);
    if (!body.is_object()) return scenarioRefusal(400, "expected a JSON object");
    if (call == "signin") {
        player_ = scenarioText(body, "name");
        // The counter gives each sign-in a new token, so a header with the previous one is refused
        // from here on.
        token_ = "scenario-token-" + std::to_string(++signIns_);
        return scenarioReply({{"token", token_}, {"key", "scenario-key"}});
    }
    bool signedIn = false;
    // Without the empty check, a bare "Authorization: Bearer " header would match after a
    // sign-out.
    for (const auto& h : headers)
        if (!token_.empty() && h == "Authorization: Bearer " + token_) signedIn = true;
    if (!signedIn) return scenarioRefusal(401, "sign in first");
    if (call == "signout") {
        token_.clear();
        return scenarioReply(json::object());
    }
    if (call == "achievements/increment") {
        // An id not seen before starts at 0, so a first increment without "steps" answers 1.
        auto& steps = steps_[scenarioText(body, "id")];
        steps += body.value("steps", std::int64_t{1});
        return scenarioReply({{"steps", steps}});
    }
    if (call == "achievements/list") {
        json list = json::array();
        for (const auto& [id, steps] : steps_) list.push_back({{"id", id}, {"steps", steps}});
        return scenarioReply({{"achievements", list}});
    }
    if (call == "scores/report") {
        best_ = std::max(best_, body.value("score", std::int64_t{0}));
        return scenarioReply({{"best", best_}});
    }
    if (call == "scores/list") {
        json list = json::array();
        // Only the starting -1 leaves the list empty; a reported score of 0 is already listed.
        if (best_ >= 0) list.push_back({{"rank", 1}, {"player", player_}, {"score", best_}, {"tag", ""}});
        return scenarioReply({{"scores", list}});
    }
    const std::string name = scenarioText(body, "name");
    if (name.empty()) return scenarioRefusal(400, "needs the text field name");
    if (call == "slots/open") {
        // Opening creates a missing slot at version 0 with empty data; opening it again changes
        // nothing.
        const Slot& slot = slots_[name];
        return scenarioReply({{"name", name}, {"description", slot.description}, {"version", slot.version}});
    }
    const auto found = slots_.find(name);
    if (found == slots_.end()) return scenarioRefusal(404, "open the slot first");
    Slot& slot = found->second;
    if (call == "slots/read") return scenarioReply({{"data", slot.data}});
    if (call != "slots/commit") return scenarioRefusal(404, "no such call");
    // A save naming a version the slot has moved past meets the strategy; the game's record carries
    // no play time, so under the longest play time the stored copy stays on the tie.
    const std::int64_t replaces = body.value("version", slot.version);
    const std::string strategy = scenarioText(body, "conflictStrategy");
    // Say a slot was opened at version 0 and another device moved it to 1. A commit naming 0 is
    // written under UseMostRecentlySaved, gets 409 under UseUnmerged, and under other strategies
    // succeeds with "kept" as "other" and the slot unchanged. A commit without a version counts as
    // current.
    if (replaces != slot.version && strategy != "UseMostRecentlySaved") {
        if (strategy == "UseUnmerged") return scenarioRefusal(409, "the slot holds another device's save");
        return scenarioReply({{"name", name},
                              {"description", slot.description},
                              {"version", slot.version},
                              {"kept", "other"}});
    }
    slot = {scenarioText(body, "description"), scenarioText(body, "data"), slot.version + 1};
    return scenarioReply(
        {{"name", name}, {"description", slot.description}, {"version", slot.version}, {"kept", "this"}});
}

void ScenarioGameService::anotherDeviceSaves() {
    for (auto& [name, slot] : slots_) {
        slot.description = "another device";
        ++slot.version;
    }
}

}  // namespace tenfold
