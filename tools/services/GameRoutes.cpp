/*
 * Answers the game services' POST calls by checking the JSON fields, calling the store and
 * wrapping the result as JSON. Each route is a small function passed through guarded(), which
 * parses the body, finds the signed-in player and turns thrown refusals into error replies, so a
 * route can simply throw and return its result. Keys and session tokens are handed to the client
 * in plain form, while the store receives their SHA-256 hashes. The routes hold a reference to the
 * store, which must therefore outlive the server's use of them.
 */
#include "GameRoutes.h"

#include <openssl/rand.h>

#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "GameStore.h"
#include "HttpServer.h"
#include "platform/Base64.h"
#include "platform/Sha256.h"

namespace tenfold::services {
namespace {

using nlohmann::json;

// Thrown by the field readers and routes to end a call early; guarded() turns it into a reply with
// this status and an "error" text.
struct Refusal {
    int status;
    std::string why;
};

HttpResponse reply(int status, const json& body) {
    return {status, "application/json", body.dump()};
}

bool isName(const std::string& s, std::size_t maxLength) {
    if (s.empty() || s.size() > maxLength) return false;
    // The cast matters: isalnum is undefined for negative char values, which bytes above 127 can
    // be.
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

// Returns a required text field or throws a 400. With nameOnly the value must be a non-empty
// isName() word; without it any content passes, even an empty string, but the field must still be
// present. Lengths count bytes, not characters.
std::string text(const json& body, const char* key, std::size_t maxLength, bool nameOnly = true) {
    const auto it = body.find(key);
    if (it == body.end() || !it->is_string()) throw Refusal{400, std::string("needs the text field ") + key};
    const auto& s = it->get_ref<const std::string&>();
    if (nameOnly ? !isName(s, maxLength) : s.size() > maxLength)
        throw Refusal{400, std::string("field ") + key + " is out of bounds"};
    return s;
}

std::int64_t integer(const json& body, const char* key, std::int64_t lo, std::int64_t hi) {
    const auto it = body.find(key);
    // A number written with a fraction, such as 5.0, is parsed as floating point and refused here
    // too.
    if (it == body.end() || !it->is_number_integer())
        throw Refusal{400, std::string("needs the whole number ") + key};
    const auto v = it->get<std::int64_t>();
    if (v < lo || v > hi) throw Refusal{400, std::string("field ") + key + " is out of bounds"};
    return v;
}

// Makes 32 random bytes into 64 hex digits, high half first: the byte 0xA7 becomes "a7". The
// result passes isName() and the 128-byte limit that signin puts on a key, so a client can send it
// back unchanged.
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
    // The comparison is exact, including the case of "Bearer" and its one space. A header with
    // nothing after the prefix counts as no token.
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    return header.substr(prefix.size());
}

using Call = std::function<json(const json& body, std::int64_t player, const HttpRequest&)>;

// Wraps a call: the body read and checked, the token's player found, every refusal answered.
HttpServer::Handler guarded(GameStore& store, bool needsSession, Call call) {
    return [&store, needsSession, call = std::move(call)](const HttpRequest& req) -> HttpResponse {
        try {
            if (req.body.size() > kMaxRequestBytes) throw Refusal{413, "the request is too large"};
            // With exceptions turned off a malformed body gives a discarded value, which the next
            // line answers with 400. An empty body is malformed as well, so calls without fields
            // still need "{}".
            const json body = json::parse(req.body, nullptr, false);
            if (body.is_discarded() || !body.is_object()) throw Refusal{400, "expected a JSON object"};
            // Stays 0 for a call that needs no session; such a route must not use it as a player.
            std::int64_t player = 0;
            if (needsSession) {
                const auto token = bearer(req);
                // The lookup is by hash, so the token has to be hashed exactly as signin does when
                // it adds the session.
                const auto found = token ? store.sessionPlayer(sha256Hex(*token)) : std::nullopt;
                if (!found) throw Refusal{401, "sign in first"};
                player = *found;
            }
            return reply(200, call(body, player, req));
        } catch (const Refusal& r) {
            return reply(r.status, {{"error", r.why}});
        } catch (const std::exception& e) {
            return reply(500, {{"error", e.what()}});
        }
    };
}

}  // namespace

void installGameRoutes(HttpServer& server, GameStore& store) {
    // Signs in to an existing account or creates one. A known name needs its key: leaving the key
    // out gives 403, while an empty one fails text() with 400. For a new name any key sent is
    // ignored and a fresh one is made. Either way the reply carries the key and a new session
    // token.
    server.post("/games/signin", guarded(store, false, [&store](const json& body, std::int64_t, const auto&) {
                    const std::string name = text(body, "name", 40);
                    std::string key;
                    std::optional<std::int64_t> player;
                    if (const auto account = store.findAccount(name)) {
                        key = body.contains("key") ? text(body, "key", 128) : std::string();
                        if (key.empty() || sha256Hex(key) != account->keyHash)
                            throw Refusal{403, "the name belongs to another player"};
                        player = account->id;
                    } else {
                        key = randomToken();
                        player = store.createAccount(name, sha256Hex(key));
                        // The name can be taken between findAccount() and this call, as the store
                        // serves several threads; the loser gets the same answer as for a wrong
                        // key.
                        if (!player) throw Refusal{403, "the name belongs to another player"};
                    }
                    const std::string token = randomToken();
                    store.addSession(sha256Hex(token), *player);
                    return json{{"token", token}, {"key", key}};
                }));
    server.post("/games/signout", guarded(store, true, [&store](const json&, std::int64_t, const auto& req) {
                    // The token is present here, because guarded() has already found a session by
                    // it.
                    store.removeSession(sha256Hex(*bearer(req)));
                    return json::object();
                }));
    server.post("/games/achievements/increment",
                guarded(store, true, [&store](const json& body, std::int64_t player, const auto&) {
                    const std::string id = text(body, "id", 64);
                    // The lower bound of 1 means a call can neither take steps back nor leave them
                    // unchanged.
                    const std::int64_t steps = integer(body, "steps", 1, 1000000);
                    return json{{"steps", store.incrementAchievement(player, id, steps)}};
                }));
    server.post("/games/achievements/list",
                guarded(store, true, [&store](const json&, std::int64_t player, const auto&) {
                    // Set up as an array so that a player without achievements gets [] and not
                    // null.
                    json list = json::array();
                    for (const auto& a : store.achievements(player))
                        list.push_back({{"id", a.id}, {"steps", a.steps}});
                    return json{{"achievements", list}};
                }));
    server.post("/games/scores/report",
                guarded(store, true, [&store](const json& body, std::int64_t player, const auto&) {
                    const std::string board = text(body, "leaderboard", 64);
                    const std::int64_t score = integer(body, "score", 0, INT32_MAX);
                    const std::string tag = text(body, "tag", 64, false);
                    return json{{"best", store.reportScore(player, board, score, tag)}};
                }));
    server.post(
        "/games/scores/list",
        guarded(store, true, [&store](const json& body, std::int64_t player, const auto&) {
            const std::string board = text(body, "leaderboard", 64);
            // At most 25, so the narrowing to int loses nothing.
            const auto rows = static_cast<int>(integer(body, "rows", 1, 25));
            json list = json::array();
            for (const auto& s : store.scoresAround(board, player, rows))
                list.push_back({{"rank", s.rank}, {"player", s.player}, {"score", s.score}, {"tag", s.tag}});
            return json{{"scores", list}};
        }));
    server.post("/games/slots/open",
                guarded(store, true, [&store](const json& body, std::int64_t player, const auto&) {
                    const std::string name = text(body, "name", 100);
                    auto slot = store.slot(player, name);
                    // Opening is what creates a slot: commit and read answer 404 until it has
                    // happened. An existing slot is left as it is.
                    if (!slot) {
                        slot = StoredSlot{};
                        store.putSlot(player, name, *slot);  // a new slot holds no bytes
                    }
                    return json{{"name", name}, {"description", slot->description}};
                }));
    server.post("/games/slots/commit",
                guarded(store, true, [&store](const json& body, std::int64_t player, const auto&) {
                    const std::string name = text(body, "name", 100);
                    const std::string description = text(body, "description", 200, false);
                    // The field's limit is that of the whole request; the real bound is the
                    // decoded size below. 16 KiB of data takes 21,848 base64 characters, well
                    // within a 64 KiB body.
                    const auto bytes = base64Decode(text(body, "data", kMaxRequestBytes, false));
                    if (!bytes) throw Refusal{400, "data is not base64"};
                    if (bytes->size() > kMaxSlotBytes) throw Refusal{413, "the slot's data is too large"};
                    if (!store.slot(player, name)) throw Refusal{404, "open the slot first"};
                    // Description and bytes are replaced together, and only after every check has
                    // passed, so a refused commit leaves the slot unchanged.
                    store.putSlot(player, name, StoredSlot{description, *bytes});
                    return json{{"name", name}, {"description", description}};
                }));
    server.post("/games/slots/read",
                guarded(store, true, [&store](const json& body, std::int64_t player, const auto&) {
                    const std::string name = text(body, "name", 100);
                    const auto slot = store.slot(player, name);
                    if (!slot) throw Refusal{404, "no such slot"};
                    return json{{"data", base64Encode(slot->bytes)}};
                }));
}

}  // namespace tenfold::services
