// The game services' routes: POST /games/<call> with a JSON object, answered with a JSON object.
//
//   signin                {name, key?}                 -> {token, key}   a new name makes an account
//   signout               {}                           -> {}
//   achievements/increment {id, steps}                 -> {steps}   steps 1 to the achievement's levels
//   achievements/list     {}                           -> {achievements: [{id, steps}]}
//   scores/report         {leaderboard, score, tag}    -> {best}
//   scores/list           {leaderboard, rows}          -> {scores: [{rank, player, score, tag}]}
//   slots/open            {name}                       -> {name, description, version}
//   slots/commit          {name, description, data, version?, played?, conflictStrategy?}
//                                                      -> {name, description, version, kept}
//                         data in base64; version is the one the save replaces, played its
//                         milliseconds of play; when the slot has moved on, conflictStrategy
//                         (SlotConflict.h) picks the copy that stays: kept "this" or "other"
//                         (409 for UseUnmerged)
//   slots/read            {name}                       -> {data}
//
// achievements/increment and slots/commit may carry an "Idempotency-Key" header: a call repeated
// with the same key (a retry after a lost answer) answers as the first did and changes nothing
// more. A score report needs none: reporting the same score again changes nothing.
//
// Every call but signin needs "Authorization: Bearer <token>" of a live session (401 otherwise),
// and reaches only the token's own player: no call names a player. A body that is not such an
// object, or a field out of its bounds, is answered 400; a body over kMaxRequestBytes 413; a known
// name with the wrong key 403. Only the game's own leaderboard and achievements exist (404 for any
// other), and the limits of GameLimits hold: 429 for too many new accounts from one address in an
// hour or too many reports of one account in a minute, 403 for a slot past an account's share or a
// score that rises faster than play can; a session unused for the idle time is gone (401).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace tenfold::services {

class GameStore;
class HttpServer;
struct GameRules;

// Milliseconds since 1970-01-01 UTC: the moments sessions, sign-ups and scores are kept with.
using MillisClock = std::function<std::int64_t()>;

constexpr std::size_t kMaxRequestBytes = 64 * 1024;
constexpr std::size_t kMaxSlotBytes = 16 * 1024;

// The store and the rules must outlive the server.
void installGameRoutes(HttpServer& server, GameStore& store, const GameRules& rules, MillisClock now);

}  // namespace tenfold::services
