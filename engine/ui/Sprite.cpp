#include "engine/ui/Sprite.h"

#include "engine/core/Exceptions.h"

namespace Engine::UI {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit, const Vector4& border) {
  if (texture && (rect.x < 0 || rect.y < 0 || rect.xMax() > static_cast<float>(texture->width()) ||
                  rect.yMax() > static_cast<float>(texture->height()) || rect.width <= 0 || rect.height <= 0))
    throw ArgumentException("Could not create sprite: the rectangle lies outside the texture");
  auto sprite = std::make_shared<Sprite>();
  sprite->_texture = std::move(texture);
  sprite->_rect = rect;
  sprite->_pivot = pivot;
  sprite->_pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  sprite->_border = border;
  return sprite;
}

Rect Sprite::uvRect() const {
  if (!_texture) return Rect(0, 0, 1, 1);
  const auto w = static_cast<float>(_texture->width());
  const auto h = static_cast<float>(_texture->height());
  return Rect(_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h);
}

}  // namespace Engine::UI
