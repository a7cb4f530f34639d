// TextAnchor: the nine anchor positions used for text alignment and for the child
// alignment of layout groups, numbered as the engine numbers them (0 upper left ...
// 8 lower right). Horizontal() gives 0 left, 1 centre, 2 right; Vertical() 0 upper,
// 1 middle, 2 lower. Values outside 0-8 are a caller's error and read as upper left.
#pragma once

namespace Engine::UI {

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

constexpr int AnchorIndex(TextAnchor a) {
  const int i = static_cast<int>(a);
  return i >= 0 && i <= 8 ? i : 0;
}
constexpr int Horizontal(TextAnchor a) { return AnchorIndex(a) % 3; }
constexpr int Vertical(TextAnchor a) { return AnchorIndex(a) / 3; }
// Fraction along x (0, 0.5, 1) and along y measured from the bottom (1, 0.5, 0).
constexpr float HorizontalFraction(TextAnchor a) { return static_cast<float>(Horizontal(a)) * 0.5f; }
constexpr float VerticalFractionFromBottom(TextAnchor a) { return 1.0f - static_cast<float>(Vertical(a)) * 0.5f; }

}  // namespace Engine::UI
