// RainScreen: drops on the lens. A texture tiled over the screen (plus a tile on
// every side) in squares of PartSize x the mean screen side, scrolled by Speed
// pixels a second along Direction (y up) and wrapped by one tile so it runs
// seamlessly, drawn in the GUI repaint with alpha blending, each tile optionally
// turned by Rotation degrees about its centre. The grid is rebuilt when the screen
// size or PartSize changes. The GUI layout passes are skipped (it lays nothing
// out), and a frame allocates nothing once built. PartSize <= 0 or a tile below
// MinTileFraction of the screen is raised to it, so the tile count stays bounded;
// a screen of no size has no tiles. Frozen while the game is paused.
#pragma once

#include <memory>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/helpers/GameScreen.h"
#include "engine/math/Vector2.h"

namespace Engine::UI {
class Texture;
}

namespace Tarvo::Framework::Effects {

class RainScreen : public DynamicBehaviour {
 public:
  static constexpr float MinTileFraction = 0.02f;
  static constexpr float MaxTileFraction = 100.0f;

  std::shared_ptr<Engine::UI::Texture> RainTexture;
  Engine::Vector2 Direction{-1, -1};
  float Speed = 100;
  float PartSize = 0.2f;
  bool UseRotation = false;
  float Rotation = 0;
  // Off: this component's OnGUI ignores layout passes.
  bool useGUILayout = true;

  void Rebuild();
  float Size() const { return _Size; }
  const std::vector<Engine::Vector2>& Points() const { return _Points; }
  const std::vector<Engine::Vector2>& Offsets() const { return _Offsets; }

 protected:
  void Awake() override;
  void Update() override;
  void OnGUI() override;

 private:
  std::vector<Engine::Vector2> _Points;
  std::vector<Engine::Vector2> _Offsets;
  float _Size = 0;
  ScreenSizeChange _ScreenSizeChecker;
  float _PartSize = 0;
};

}  // namespace Tarvo::Framework::Effects
