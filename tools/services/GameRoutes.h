// The game services' routes: POST /games/<call> with a JSON object, answered with a JSON object.
//
//   signin                {name, key?}                 -> {token, key}   a new name makes an account
//   signout               {}                           -> {}
//   achievements/increment {id, steps}                 -> {steps}
//   achievements/list     {}                           -> {achievements: [{id, steps}]}
//   scores/report         {leaderboard, score, tag}    -> {best}
//   scores/list           {leaderboard, rows}          -> {scores: [{rank, player, score, tag}]}
//   slots/open            {name}                       -> {name, description}
//   slots/commit          {name, description, data}    -> {name, description}   data in base64
//   slots/read            {name}                       -> {data}
//
// Every call but signin needs "Authorization: Bearer <token>" of a live session (401 otherwise),
// and reaches only the token's own player: no call names a player. A body that is not such an
// object, or a field out of its bounds, is answered 400; a body over kMaxRequestBytes 413; a known
// name with the wrong key 403.
#pragma once

#include <cstddef>

namespace tenfold::services {

class GameStore;
class HttpServer;

constexpr std::size_t kMaxRequestBytes = 64 * 1024;
constexpr std::size_t kMaxSlotBytes = 16 * 1024;

void installGameRoutes(HttpServer& server, GameStore& store);

}  // namespace tenfold::services
