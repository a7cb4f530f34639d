// GamePause: the application's game-paused flag, where every layer can read it.
// The application root (core's Global) owns it and exposes it as IsGamePaused;
// per-frame work that must stop while the game is paused (delayed deaths, fades,
// sound followers) reads it here. Plain static, main thread only.
#pragma once

namespace Tarvo::Framework {

struct GamePause {
  static inline bool Paused = false;
};

}  // namespace Tarvo::Framework
