// The side an actor fights on.
#pragma once

#include <cstdint>

namespace Tarvo::Game {

enum class ActorType : std::uint8_t { None = 0, Player = 1, Enemy = 2, PlayerFriend = 3, EnemyFriend = 4 };

}  // namespace Tarvo::Game
