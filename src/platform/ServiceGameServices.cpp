/*
 * Turns each game service operation into a JSON request and its reply into a callback. An
 * operation queues its request with a handler in pending_; poll takes out the finished ones, has
 * judge reduce each response to a status and a JSON object, and runs the handler, which checks the
 * fields it needs before it calls done. Signing in stores the token that later requests carry, so
 * authenticate comes first. For saved games, baseVersions_ links the steps: opening, reading and
 * committing a slot all maintain the version that the next commit names.
 */
#include "platform/ServiceGameServices.h"

#include <cctype>
#include <stdexcept>

#include "platform/Base64.h"
#include "platform/Log.h"
#include "platform/Sha256.h"

namespace tenfold {
namespace {

using nlohmann::json;

// Gives nothing for a field that is missing, not a string or longer than maxLength bytes; a long
// text is refused, never cut.
std::optional<std::string> textField(const json& o, const char* key, std::size_t maxLength) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_string()) return std::nullopt;
    const auto& s = it->get_ref<const std::string&>();
    if (s.size() > maxLength) return std::nullopt;
    return s;
}

// A number written with a fraction, such as 3.0, is parsed as floating point and so gives nothing.
std::optional<std::int64_t> intField(const json& o, const char* key) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<std::int64_t>();
}

// The first letter is left out of both patterns so that "Timed out" and "timed out", "Timeout" and
// "timeout" all match.
bool mentionsTimeout(const std::string& error) {
    return error.find("imed out") != std::string::npos || error.find("imeout") != std::string::npos;
}

}  // namespace

namespace {

const char* conflictName(SavedGameConflict conflict) {
    switch (conflict) {
        case SavedGameConflict::UseMostRecentlySaved:
            return "UseMostRecentlySaved";
        case SavedGameConflict::UseOriginal:
            return "UseOriginal";
        case SavedGameConflict::UseUnmerged:
            return "UseUnmerged";
        // Leaves the switch for the shared return below, which also answers for a value outside
        // the enum.
        case SavedGameConflict::UseLongestPlaytime:
            break;
    }
    return "UseLongestPlaytime";
}

}  // namespace

const char* savedGameStatusName(SavedGameStatus status) {
    switch (status) {
        case SavedGameStatus::Success:
            return "Success";
        case SavedGameStatus::TimeoutError:
            return "TimeoutError";
        case SavedGameStatus::InternalError:
            return "InternalError";
        case SavedGameStatus::AuthenticationError:
            return "AuthenticationError";
        case SavedGameStatus::BadInputError:
            return "BadInputError";
    }
    return "InternalError";
}

ServiceGameServices::ServiceGameServices(HttpClient& http, std::string baseUrl, Log& log,
                                         bool savedGamesEnabled)
    : http_(http), base_(std::move(baseUrl)), log_(log), savedGamesEnabled_(savedGamesEnabled) {}

bool ServiceGameServices::isPlayerName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    // The cast matters: isalnum is undefined for a negative char, which bytes above 127 can be.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

void ServiceGameServices::setLocalPlayerName(std::string name) {
    // Setting the same name again keeps the session. With a new name the key is dropped, so a
    // stored key has to be set after the name, not before.
    if (name == name_) return;
    name_ = std::move(name);
    key_.clear();  // a key belongs to the name it was given for
    token_.clear();
}

// Only queues the request; the handler runs from a later poll. The token is copied into the header
// here, so a change of token_ afterwards does not reach a request already queued.
void ServiceGameServices::call(const std::string& name, json body, Handler handler,
                               const std::string& requestKey) {
    HttpCall c;
    c.url = base_ + "/games/" + name;
    c.headers = {"Content-Type: application/json"};
    if (!token_.empty()) c.headers.push_back("Authorization: Bearer " + token_);
    if (!requestKey.empty()) c.headers.push_back("Idempotency-Key: " + requestKey);
    c.body = body.dump();
    pending_.push_back({http_.send(c), std::move(handler)});
}

// A Reply starts out as InternalError, so each early return below is a failure unless a branch has
// set another status.
ServiceGameServices::Reply ServiceGameServices::judge(const HttpResponse& response) {
    Reply r;
    if (!response.ok) {
        // Only the token goes; key_ stays, so authenticate can send it again for the same name.
        if (response.status == 401) {
            r.status = SavedGameStatus::AuthenticationError;
            token_.clear();  // the service no longer knows the token: signed out
        } else if (response.status == 400 || response.status == 403 || response.status == 404 ||
                   response.status == 413) {
            r.status = SavedGameStatus::BadInputError;
        } else {
            // Anything else, a response without a usable status included, is told apart only by
            // its error text.
            r.status = mentionsTimeout(response.error) ? SavedGameStatus::TimeoutError
                                                       : SavedGameStatus::InternalError;
        }
        log_.write("Ошибка: " + response.error);
        return r;
    }
    // Checked before parsing, so an oversized body is never turned into a JSON tree.
    if (response.body.size() > kMaxReplyBytes) {
        log_.write("game services: a reply of " + std::to_string(response.body.size()) + " bytes is refused");
        return r;
    }
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which the next check catches.
    json parsed = json::parse(response.body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        log_.write("game services: a reply that is not a JSON object is refused");
        return r;
    }
    r.status = SavedGameStatus::Success;
    r.body = std::move(parsed);
    return r;
}

void ServiceGameServices::poll() {
    // Handlers may start calls of their own: take the finished ones out first.
    std::vector<Pending> finished;
    // The predicate moves a finished entry out and returns true, so the emptied one is erased at
    // once. Unfinished entries keep their order.
    std::erase_if(pending_, [&finished](Pending& p) {
        if (!p.request->done()) return false;
        finished.push_back(std::move(p));
        return true;
    });
    // A call started by a handler lands in pending_, not in the list being walked, so it is
    // answered by a later poll at the earliest.
    for (Pending& p : finished) p.handler(judge(p.request->response()));
}

void ServiceGameServices::authenticate(std::function<void(bool)> done) {
    // A bad name throws instead of reporting false: done is not called and nothing is queued.
    if (!isPlayerName(name_)) throw std::runtime_error("no valid player name has been chosen");
    json body = {{"name", name_}};
    if (!key_.empty()) body["key"] = key_;
    // The handler is kept in pending_, a member of this object, so the captured this is still
    // valid whenever poll runs it.
    call("signin", std::move(body), [this, done = std::move(done)](const Reply& r) {
        const auto token = r.ok() ? textField(r.body, "token", 128) : std::nullopt;
        const auto key = r.ok() ? textField(r.body, "key", 128) : std::nullopt;
        // Both must be present and not empty. Otherwise key_ and baseVersions_ stay as they were
        // and done gets false.
        const bool success = token && key && !token->empty() && !key->empty();
        if (success) {
            token_ = *token;
            key_ = *key;
            baseVersions_.clear();  // perhaps another account: its slots are new to this device
        }
        if (done) done(success);
    });
}

void ServiceGameServices::signOut() {
    if (token_.empty()) return;
    // Must come before the token is cleared, because call reads token_ for the header. The reply
    // is ignored: this device counts as signed out at once, whatever the service answers.
    call("signout", json::object(), [](const Reply&) {});
    token_.clear();
}

// Steps are added to what is there, so applying a repeated request twice would count them twice;
// the request key prevents that. A successful status alone is not enough: the reply must also hold
// an integer "steps".
void ServiceGameServices::incrementAchievement(const std::string& id, std::int32_t steps,
                                               std::function<void(bool)> done) {
    call(
        "achievements/increment", {{"id", id}, {"steps", steps}},
        [done = std::move(done)](const Reply& r) {
            const bool success = r.ok() && intField(r.body, "steps").has_value();
            if (done) done(success);
        },
        nextRequestKey());
}

void ServiceGameServices::loadAchievements(std::function<void(bool, std::vector<AchievementProgress>)> done) {
    call("achievements/list", json::object(), [done = std::move(done)](const Reply& r) {
        std::vector<AchievementProgress> list;
        // The contains test has to come first: on a const JSON object, operator[] with a missing
        // key is undefined.
        bool success = r.ok() && r.body.contains("achievements") && r.body["achievements"].is_array();
        if (success)
            for (const json& e : r.body["achievements"]) {
                const auto id = e.is_object() ? textField(e, "id", 64) : std::nullopt;
                const auto steps = e.is_object() ? intField(e, "steps") : std::nullopt;
                // One bad entry fails the whole list, so done gets either every achievement or
                // false with an empty list, never a part.
                if (!id || !steps) {
                    success = false;
                    list.clear();
                    break;
                }
                list.push_back({*id, *steps});
            }
        if (done) done(success, std::move(list));
    });
}

void ServiceGameServices::reportScore(std::int64_t score, const std::string& leaderboardId,
                                      const std::string& tag, std::function<void(bool)> done) {
    call("scores/report", {{"leaderboard", leaderboardId}, {"score", score}, {"tag", tag}},
         [done = std::move(done)](const Reply& r) {
             // The reply must hold an integer "best" to count as a success; its value is not
             // passed on.
             const bool success = r.ok() && intField(r.body, "best").has_value();
             if (done) done(success);
         });
}

void ServiceGameServices::loadScores(const std::string& leaderboardId, int rows,
                                     std::function<void(bool, std::vector<LeaderboardScore>)> done) {
    call("scores/list", {{"leaderboard", leaderboardId}, {"rows", rows}},
         [done = std::move(done)](const Reply& r) {
             std::vector<LeaderboardScore> list;
             // Works as loadAchievements does: all rows or none, and a row needs all four fields
             // with the right types.
             bool success = r.ok() && r.body.contains("scores") && r.body["scores"].is_array();
             if (success)
                 for (const json& e : r.body["scores"]) {
                     const bool object = e.is_object();
                     const auto rank = object ? intField(e, "rank") : std::nullopt;
                     const auto player = object ? textField(e, "player", kMaxNameLength) : std::nullopt;
                     const auto score = object ? intField(e, "score") : std::nullopt;
                     const auto tag = object ? textField(e, "tag", 64) : std::nullopt;
                     if (!rank || !player || !score || !tag) {
                         success = false;
                         list.clear();
                         break;
                     }
                     list.push_back({static_cast<std::int32_t>(*rank), *player, *score, *tag});
                 }
             if (done) done(success, std::move(list));
         });
}

// The count goes up before it is used and is never set back, so two calls in one session hash
// different texts. Of the 64 hex digits the first 40 are kept.
std::string ServiceGameServices::nextRequestKey() {
    // Tokens are random and never given twice, so the session's token and a count make a key no
    // other call shares; only its digest goes out.
    return sha256Hex(token_ + "/" + std::to_string(++calls_)).substr(0, 40);
}

// The source is left unnamed because it has no effect here. The conflict choice is not sent
// either; it is stored in the metadata for commitSavedGame to name.
void ServiceGameServices::openSavedGame(const std::string& name, SavedGameSource, SavedGameConflict conflict,
                                        std::function<void(SavedGameStatus, SavedGameMetadata)> done) {
    call("slots/open", {{"name", name}}, [this, conflict, done = std::move(done)](const Reply& r) {
        SavedGameMetadata meta;
        SavedGameStatus status = r.status;
        if (r.ok()) {
            const auto slot = textField(r.body, "name", 128);
            const auto description = textField(r.body, "description", 256);
            if (slot && description) {
                meta = {*slot, *description, true, 0, conflict, false};
                const auto version = r.body.find("version");
                // The version stays 0 when the reply has no integer one, and a negative one
                // becomes 0. An entry already in baseVersions_ is left alone: with 3 recorded and
                // 5 in the reply, the metadata says 5, but the next commit still names 3 until the
                // slot is read.
                if (version != r.body.end() && version->is_number_integer())
                    meta.version = std::max<std::int64_t>(0, version->get<std::int64_t>());
                // A device that has neither loaded nor saved this slot takes it as it finds it.
                baseVersions_.try_emplace(*slot, meta.version);
            } else {
                // A reply without its fields must not pass for an opened slot, so the success is
                // turned into a failure and the metadata stays at its defaults.
                status = SavedGameStatus::InternalError;
            }
        }
        if (done) done(status, std::move(meta));
    });
}

void ServiceGameServices::commitSavedGame(const SavedGameMetadata& slot, const std::string& description,
                                          const std::string& bytes,
                                          std::function<void(SavedGameStatus, SavedGameMetadata)> done) {
    // Exactly kMaxSlotBytes is still accepted. The limit applies to the raw bytes, before Base64
    // makes them a third longer.
    if (!slot.isOpen || bytes.size() > kMaxSlotBytes) {
        // Refused without asking the service, and answered from the next poll as every call is.
        auto refused = std::make_shared<HttpRequest>(base_);
        // The request is completed by hand, so poll treats it like any finished one: judge logs
        // this text, then the handler ignores the reply and reports BadInputError.
        refused->complete(HttpResponse{false, 400, {}, "the slot is not open or the data is too large"});
        pending_.push_back({std::move(refused), [done = std::move(done)](const Reply&) {
                                if (done) done(SavedGameStatus::BadInputError, {});
                            }});
        return;
    }
    // The version of the copy this device holds goes before the one in the slot's metadata, which
    // may be newer than that copy. The metadata's version is used only when nothing is recorded
    // for the slot.
    const auto base = baseVersions_.find(slot.name);
    call(
        "slots/commit",
        {{"name", slot.name},
         {"description", description},
         {"data", base64Encode(bytes)},
         {"version", base != baseVersions_.end() ? base->second : slot.version},
         {"conflictStrategy", conflictName(slot.conflict)}},
        [this, done = std::move(done), slot](const Reply& r) {
            // Starts from the copy captured with the request, so name and conflict choice carry
            // over and the caller's slot need not outlive the call.
            SavedGameMetadata meta = slot;
            SavedGameStatus status = r.status;
            if (r.ok()) {
                const auto stored = textField(r.body, "description", 256);
                const auto version = r.body.find("version");
                const auto kept = textField(r.body, "kept", 16);
                if (stored) {
                    meta.description = *stored;
                    // A missing "kept" counts as this device's copy having been stored.
                    meta.otherDeviceKept = kept && *kept == "other";
                    if (version != r.body.end() && version->is_number_integer()) {
                        // If the commit named version 3 and the reply says version 5 with "other"
                        // kept, the metadata gets 5 while baseVersions_ stays at 3, so a further
                        // commit names 3 again.
                        meta.version = version->get<std::int64_t>();
                        // This device's copy is now the slot's; the other device's stays the
                        // slot's until this one loads it.
                        if (!meta.otherDeviceKept) baseVersions_[slot.name] = meta.version;
                    }
                } else {
                    // Without a description the commit is reported as failed, and the recorded
                    // version does not move.
                    status = SavedGameStatus::InternalError;
                }
            }
            if (done) done(status, std::move(meta));
        },
        nextRequestKey());
}

void ServiceGameServices::readSavedGame(const SavedGameMetadata& slot,
                                        std::function<void(SavedGameStatus, std::string)> done) {
    call("slots/read", {{"name", slot.isOpen ? slot.name : std::string()}},
         [this, slot, done = std::move(done)](const Reply& r) {
             SavedGameStatus status = r.status;
             std::string bytes;
             if (r.ok()) {
                 // This bound is on the encoded text and is the looser one: a full slot of 16384
                 // bytes takes 21848 Base64 characters, well below 65536.
                 const auto text = textField(r.body, "data", kMaxReplyBytes);
                 const auto decoded = text ? base64Decode(*text) : std::nullopt;
                 // Text that does not decode, or decodes to more than a slot may hold, gives
                 // InternalError and empty bytes.
                 if (decoded && decoded->size() <= kMaxSlotBytes) {
                     bytes = *decoded;
                     // The version is the one openSavedGame put in the metadata, not one from this
                     // reply. If that was 5 and 3 was recorded, the next commit names 5.
                     baseVersions_[slot.name] = slot.version;  // this device now holds that copy
                 } else {
                     status = SavedGameStatus::InternalError;
                 }
             }
             if (done) done(status, std::move(bytes));
         });
}

}  // namespace tenfold
