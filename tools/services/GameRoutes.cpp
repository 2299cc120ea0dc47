/*
 * Serves the game calls over HTTP: sign-in, achievements, scores and saved-game slots. A request
 * passes first through the wrapper made by guarded, which checks the body, turns the bearer token
 * into a player and then runs the route's own lambda. The lambda checks its fields, applies the
 * limits and talks to the store; it either returns the JSON for a 200 or throws a Refusal, which
 * the wrapper turns into an error answer. The routes share one Games object, whose report budget
 * is spent by score reports and achievement steps alike.
 */
#include "GameRoutes.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "ClientAddress.h"
#include "GameLimits.h"
#include "GameStore.h"
#include "HttpServer.h"
#include "ReportBudget.h"
#include "SlotConflict.h"
#include "platform/Base64.h"
#include "platform/Sha256.h"

namespace tenfold::services {
namespace {

using nlohmann::json;

// Thrown to end a call with this status. It does not derive from std::exception, so guarded
// catches it separately and sends its text to the client, unlike other errors.
struct Refusal {
    int status;
    std::string why;
};

HttpResponse reply(int status, const json& body) {
    return {status, "application/json", body.dump()};
}

bool isName(const std::string& s, std::size_t maxLength) {
    if (s.empty() || s.size() > maxLength) return false;
    // isalnum is undefined for negative values, which a plain char can hold for bytes above 127,
    // hence the cast.
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

// Lengths count bytes, not characters. With nameOnly the text must also be non-empty and pass
// isName; without it, an empty string or any characters will do.
std::string text(const json& body, const char* key, std::size_t maxLength, bool nameOnly = true) {
    const auto it = body.find(key);
    if (it == body.end() || !it->is_string()) throw Refusal{400, std::string("needs the text field ") + key};
    const auto& s = it->get_ref<const std::string&>();
    if (nameOnly ? !isName(s, maxLength) : s.size() > maxLength)
        throw Refusal{400, std::string("field ") + key + " is out of bounds"};
    return s;
}

// Both bounds are inclusive, and a number written as 5.0 is refused because it parses as floating
// point. An unsigned value above INT64_MAX turns negative in the conversion, so a lower bound of 0
// or more also catches it.
std::int64_t integer(const json& body, const char* key, std::int64_t lo, std::int64_t hi) {
    const auto it = body.find(key);
    if (it == body.end() || !it->is_number_integer())
        throw Refusal{400, std::string("needs the whole number ") + key};
    const auto v = it->get<std::int64_t>();
    if (v < lo || v > hi) throw Refusal{400, std::string("field ") + key + " is out of bounds"};
    return v;
}

// 32 random bytes become 64 lowercase hex digits, the byte 0xa7 giving "a7". The result passes
// isName, which lets a client send it back as the sign-in key, limited to 128 characters.
std::string randomToken() {
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw Refusal{500, "no random source"};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

std::optional<std::string> bearer(const HttpRequest& req) {
    const std::string header = req.header("authorization");
    const std::string prefix = "Bearer ";
    // The scheme must match exactly, case included, and a header with nothing after the prefix
    // counts as no token.
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    return header.substr(prefix.size());
}

// How long a request key is remembered: far longer than any client or balancer retries a call.
constexpr std::int64_t kRequestKeyKeptFor = 24LL * 3600 * 1000;

// The "Idempotency-Key" a call may carry: the same key again is the same call, tried again.
std::optional<std::string> requestKey(const HttpRequest& req) {
    const std::string key = req.header("idempotency-key");
    if (key.empty()) return std::nullopt;
    if (!isName(key, 64)) throw Refusal{400, "the Idempotency-Key is out of bounds"};
    return key;
}

using Call = std::function<json(const json& body, std::int64_t player, const HttpRequest&)>;

constexpr std::int64_t kHour = 3600 * 1000;

// What the routes share: the store, the rules, the clock and the report budget.
struct Games {
    Games(GameStore& s, const GameRules& r, MillisClock clock)
        : store(s), rules(r), now(std::move(clock)), reports(r.limits.reportsPerMinute) {}

    GameStore& store;
    const GameRules& rules;
    MillisClock now;
    ReportBudget reports;

    // With the default idle time this is the moment 86400000 ms before `at`; a session last used
    // earlier than that has ended.
    std::int64_t idleBefore(std::int64_t at) const { return at - rules.limits.sessionIdleSeconds * 1000; }
    std::int64_t renewBefore(std::int64_t at) const { return at - sessionRenewMillis(rules.limits); }
    void takeReport(std::int64_t player, std::int64_t at) {
        if (!reports.take(player, at)) throw Refusal{429, "too many reports: wait a minute"};
    }
    // The reference returned points into the catalogue's set, not at the local id, so it stays
    // valid while the rules do.
    const std::string& board(const json& body) const {
        const std::string id = text(body, "leaderboard", 64);
        const auto found = rules.catalogue.leaderboards.find(id);
        if (found == rules.catalogue.leaderboards.end()) throw Refusal{404, "no such leaderboard"};
        return *found;
    }
};

// Wraps a call: the body read and checked, the token's player found, every refusal answered.
HttpServer::Handler guarded(std::shared_ptr<Games> shared, bool needsSession, Call call) {
    return [shared = std::move(shared), needsSession,
            call = std::move(call)](const HttpRequest& req) -> HttpResponse {
        Games& games = *shared;
        try {
            // Checked before parsing, so an oversized body costs no JSON work.
            if (req.body.size() > kMaxRequestBytes) throw Refusal{413, "the request is too large"};
            // The false turns parse exceptions off: malformed text gives a discarded value, which
            // the next line answers with 400 instead of letting it end as a 500.
            const json body = json::parse(req.body, nullptr, false);
            if (body.is_discarded() || !body.is_object()) throw Refusal{400, "expected a JSON object"};
            std::int64_t player = 0;
            if (needsSession) {
                const auto token = bearer(req);
                // One reading of the clock serves all three moments, so the idle and renewal
                // cut-offs are measured from the same `now`.
                const std::int64_t at = games.now();
                const auto found =
                    token ? games.store.sessionPlayer(sha256Hex(*token), at, games.idleBefore(at),
                                                      games.renewBefore(at))
                          : std::nullopt;
                // A missing header, an unknown token and an idle session all get the same answer.
                if (!found) throw Refusal{401, "sign in first"};
                player = *found;
            }
            return reply(200, call(body, player, req));
        } catch (const Refusal& r) {
            return reply(r.status, {{"error", r.why}});
        } catch (const std::exception& e) {
            // The cause names statements and the store's own errors: it goes to the service's log,
            // never to a client.
            std::fprintf(stderr, "tenfold-services: %s %s failed: %s\n", req.method.c_str(), req.path.c_str(),
                         e.what());
            return reply(500, {{"error", "the service failed; try again later"}});
        }
    };
}

}  // namespace

void installGameRoutes(HttpServer& server, GameStore& store, const GameRules& rules, MillisClock now) {
    // Lives as long as the routes that use it.
    const auto shared = std::make_shared<Games>(store, rules, std::move(now));
    // The lambdas below capture this plain reference. It stays valid because the handler holding
    // each lambda also holds the shared pointer.
    Games& games = *shared;
    const auto route = [&server, &shared](const std::string& path, bool needsSession, Call call) {
        server.post(path, guarded(shared, needsSession, std::move(call)));
    };
    const GameLimits& limits = rules.limits;
    route("/games/signin", false, [&games, &limits](const json& body, std::int64_t, const HttpRequest& req) {
        GameStore& store = games.store;
        const std::string name = text(body, "name", 40);
        const std::int64_t at = games.now();
        std::string key;
        std::optional<std::int64_t> player;
        if (const auto account = store.findAccount(name)) {
            // An absent key becomes an empty one and is refused with 403 like a wrong key, while a
            // key present but malformed gets 400 from text.
            key = body.contains("key") ? text(body, "key", 128) : std::string();
            if (key.empty() || sha256Hex(key) != account->keyHash)
                throw Refusal{403, "the name belongs to another player"};
            player = account->id;
        } else {
            const std::string address = clientAddress(req);
            // Sign-ups already noted are counted, so with the default of 10 the eleventh within
            // the hour is refused. Signing in to an existing account never reaches this check.
            if (store.signupsSince(address, at - kHour) >= limits.accountsPerAddressPerHour)
                throw Refusal{429, "too many new accounts from this address: try again within the hour"};
            key = randomToken();
            player = store.createAccount(name, sha256Hex(key), at);
            // findAccount saw no such name, but another request may have taken it since;
            // createAccount has the final say.
            if (!player) throw Refusal{403, "the name belongs to another player"};
            // Noted only once the account exists, so refused attempts do not count. Notes older
            // than the hour are dropped because the check above looks back no further.
            store.noteSignup(address, at, at - kHour);
        }
        const std::string token = randomToken();
        store.removeIdleSessions(games.idleBefore(at));
        store.addSession(sha256Hex(token), *player, at, limits.sessionsPerAccount);
        // The store receives only hashes of the token and the key, so a new account's key cannot
        // be looked up again later: the client must keep it from this answer.
        return json{{"token", token}, {"key", key}};
    });
    route("/games/signout", true, [&games](const json&, std::int64_t, const HttpRequest& req) {
        // The token is present here: guarded has already found a live session from the same
        // header.
        games.store.removeSession(sha256Hex(*bearer(req)));
        return json::object();
    });
    route("/games/achievements/increment", true,
          [&games](const json& body, std::int64_t player, const HttpRequest& req) {
              const std::string id = text(body, "id", 64);
              const auto found = games.rules.catalogue.achievements.find(id);
              if (found == games.rules.catalogue.achievements.end())
                  throw Refusal{404, "no such achievement"};
              const std::int64_t most = found->second;
              // The max keeps the range from being empty when an achievement has no levels; the
              // store still stops the total at `most`.
              const std::int64_t steps = integer(body, "steps", 1, std::max<std::int64_t>(1, most));
              const std::int64_t at = games.now();
              // Taken after the id and steps are checked, so a bad field costs nothing, but before
              // the request key is looked at, so a retry uses up budget too.
              games.takeReport(player, at);
              if (const auto key = requestKey(req))
                  return json{{"steps", games.store.incrementAchievementOnce(player, id, steps, most, *key,
                                                                             at, at - kRequestKeyKeptFor)}};
              return json{{"steps", games.store.incrementAchievement(player, id, steps, most)}};
          });
    route("/games/achievements/list", true, [&games](const json&, std::int64_t player, const HttpRequest&) {
        json list = json::array();
        for (const auto& a : games.store.achievements(player))
            list.push_back({{"id", a.id}, {"steps", a.steps}});
        return json{{"achievements", list}};
    });
    route("/games/scores/report", true,
          [&games, &limits](const json& body, std::int64_t player, const HttpRequest&) {
              const std::string& board = games.board(body);
              const std::int64_t score = integer(body, "score", 0, INT32_MAX);
              const std::string tag = text(body, "tag", 64, false);
              const std::int64_t at = games.now();
              games.takeReport(player, at);
              const BestScore best = games.store.bestScore(player, board);
              // A score no better than the best skips the rise check and goes on to the store,
              // which answers with the best it keeps.
              if (score > best.score) {
                  // The rise the time since that best allows; a best set "later" (a clock set back) allows
                  // none.
                  const double minutes =
                      static_cast<double>(std::max<std::int64_t>(0, at - best.at)) / 60000.0;
                  // Parts of a minute count. With the default limits, a best of 1000 set 10
                  // minutes ago allows 1000 + 500 + 10 * 2 = 1520: 1520 passes and 1521 is
                  // refused.
                  const double allowed = static_cast<double>(best.score + limits.scoreRiseBase) +
                                         minutes * static_cast<double>(limits.scoreRisePerMinute);
                  if (static_cast<double>(score) > allowed)
                      throw Refusal{403, "the score rises faster than play can"};
              }
              return json{{"best", games.store.reportScore(player, board, score, tag, at)}};
          });
    route("/games/scores/list", true, [&games](const json& body, std::int64_t player, const HttpRequest&) {
        const std::string& board = games.board(body);
        const auto rows = static_cast<int>(integer(body, "rows", 1, 25));
        json list = json::array();
        for (const auto& s : games.store.scoresAround(board, player, rows))
            list.push_back({{"rank", s.rank}, {"player", s.player}, {"score", s.score}, {"tag", s.tag}});
        return json{{"scores", list}};
    });
    route("/games/slots/open", true,
          [&games, &limits](const json& body, std::int64_t player, const HttpRequest&) {
              const std::string name = text(body, "name", 100);
              auto slot = games.store.slot(player, name);
              // Only a new name is held to the limit, so a full account can still open the slots
              // it has.
              if (!slot) {
                  if (games.store.slotCount(player) >= limits.slotsPerAccount)
                      throw Refusal{
                          403, "no more slots: an account keeps " + std::to_string(limits.slotsPerAccount)};
                  // The default record has version 0 and an empty description, and the answer
                  // below is built from it without reading the slot back.
                  slot = StoredSlot{};
                  games.store.putSlot(player, name, *slot);  // a new slot holds no bytes
              }
              return json{{"name", name}, {"description", slot->description}, {"version", slot->version}};
          });
    route(
        "/games/slots/commit", true, [&games](const json& body, std::int64_t player, const HttpRequest& req) {
            const std::string name = text(body, "name", 100);
            StoredSlot mine;
            mine.description = text(body, "description", 200, false);
            const auto bytes = base64Decode(text(body, "data", kMaxRequestBytes, false));
            if (!bytes) throw Refusal{400, "data is not base64"};
            // The limit applies to the decoded bytes. A full 16384-byte slot takes 21848 base64
            // characters, which still fits in a request of 65536 bytes.
            if (bytes->size() > kMaxSlotBytes) throw Refusal{413, "the slot's data is too large"};
            mine.bytes = *bytes;
            mine.played = body.contains("played") ? integer(body, "played", 0, INT64_MAX / 2) : 0;
            mine.savedAt = games.now();
            // Empty stands for no key, so the comparisons below test for that first; otherwise two
            // commits without keys would look like the same one.
            mine.request = requestKey(req).value_or("");
            const std::string strategy =
                body.contains("conflictStrategy")
                    ? knownConflictStrategy(text(body, "conflictStrategy", 40)).value_or("")
                    : std::string("UseMostRecentlySaved");  // a save naming no version replaces what is there
            // Empty here means that knownConflictStrategy did not accept the name.
            if (strategy.empty()) throw Refusal{400, "field conflictStrategy is out of bounds"};
            auto stored = games.store.slot(player, name);
            if (!stored) throw Refusal{404, "open the slot first"};
            const auto answer = [&](const StoredSlot& kept, bool mineKept) {
                return json{{"name", name},
                            {"description", kept.description},
                            {"version", kept.version},
                            {"kept", mineKept ? "this" : "other"}};
            };
            // A retry of a commit already made answers as the first did.
            if (!mine.request.empty() && stored->request == mine.request) return answer(*stored, true);
            // A client that names no version replaces the one just read, so it meets a conflict
            // only if another commit lands in between.
            std::int64_t replaces =
                body.contains("version") ? integer(body, "version", 0, INT64_MAX / 2) : stored->version;
            // Each round tries to replace one exact version. If the client names 3 and the slot is
            // at 5, the first try writes nothing; should the incoming save win, the next try
            // replaces 5 and makes version 6. Another commit landing in between starts a further
            // round, and the bound keeps a busy slot from holding the worker forever.
            for (int attempt = 0; attempt < 8; ++attempt) {
                const SlotCommit made = games.store.commitSlot(player, name, mine, replaces);
                if (made.written) return answer(made.now, true);
                // The same call may have been committed by a parallel retry after the slot was
                // read above; that is a success, not a conflict.
                if (!mine.request.empty() && made.now.request == mine.request) return answer(made.now, true);
                switch (resolveSlotConflict(strategy, mine, made.now)) {
                    case SlotWinner::Stored:
                        // Still a 200: the client learns from "other" and the version that its own
                        // save was not kept.
                        return answer(made.now, false);
                    case SlotWinner::Neither:
                        throw Refusal{409, "the slot holds another device's save (version " +
                                               std::to_string(made.now.version) + ")"};
                    case SlotWinner::Incoming:
                        // The incoming save won against this version only, so the next try names
                        // it; if the slot moves again, the conflict is decided afresh against the
                        // newer copy.
                        replaces = made.now.version;
                }
            }
            throw Refusal{503, "the slot keeps changing: try again"};
        });
    route("/games/slots/read", true, [&games](const json& body, std::int64_t player, const HttpRequest&) {
        const std::string name = text(body, "name", 100);
        const auto slot = games.store.slot(player, name);
        if (!slot) throw Refusal{404, "no such slot"};
        return json{{"data", base64Encode(slot->bytes)}};
    });
}

}  // namespace tenfold::services
