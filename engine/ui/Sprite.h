// Sprite: a rectangle of a texture (in texture pixels, y up) with a pivot, a
// pixels-per-unit density and a nine-slice border (left, bottom, right, top pixels).
// It shares its texture; a sprite without a texture draws as a plain white shape.
#pragma once

#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Texture.h"

namespace Engine::UI {

class Sprite {
 public:
  // `pivot` is a fraction of the rectangle; the rectangle must lie inside the texture
  // (else ArgumentException).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& rect, const Vector2& pivot,
                                        float pixelsPerUnit = 100.0f, const Vector4& border = Vector4());

  const std::shared_ptr<Texture>& texture() const { return _texture; }
  const Rect& rect() const { return _rect; }
  const Rect& textureRect() const { return _rect; }
  // Pivot in pixels from the rectangle's lower-left corner.
  Vector2 pivot() const { return {_pivot.x * _rect.width, _pivot.y * _rect.height}; }
  float pixelsPerUnit() const { return _pixelsPerUnit; }
  const Vector4& border() const { return _border; }
  // Texture coordinates (0..1) of the rectangle.
  Rect uvRect() const;

  std::string name;

 private:
  std::shared_ptr<Texture> _texture;
  Rect _rect;
  Vector2 _pivot;
  float _pixelsPerUnit = 100.0f;
  Vector4 _border;
};

}  // namespace Engine::UI
