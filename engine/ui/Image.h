// Image: draws a sprite (or plain colour without one) over its rectangle, as one of
//   Simple  the sprite stretched over the rectangle (or fitted, with preserveAspect)
//   Sliced  nine-slice: the sprite's border keeps its size, the middle stretches
//   Tiled   the sprite repeated at its own size from the lower left, the last row and
//           column cut; with a border, the corners as Sliced and the edges and middle
//           repeated along the sides (at most kMaxTiles a side: more grow the tiles)
//   Filled  a part of the sprite: fillAmount 0..1 of it, cut horizontally, vertically
//           or radially (90, 180, 360 degrees) from fillOrigin, clockwise or not
// It is a layout element of priority 0 whose preferred size is the sprite's size in
// canvas units. RawImage draws a texture with a uvRect.
#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Sprite.h"

namespace Engine::UI {

class Image : public Graphic, public GraphicLayoutElement {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  static constexpr int kMaxTiles = 100;
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  // Fill origins, per method (the int stored in fillOrigin).
  enum class OriginHorizontal { Left = 0, Right = 1 };
  enum class OriginVertical { Bottom = 0, Top = 1 };
  enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
  enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
  enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

  const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  Type type() const { return _type; }
  void SetType(Type t);
  bool preserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool v);
  bool fillCenter() const { return _fillCenter; }
  void SetFillCenter(bool v);
  FillMethod fillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod m);
  float fillAmount() const { return _fillAmount; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);
  bool fillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool v);
  int fillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin);

  const Texture* mainTexture() const override;

  float preferredWidth() const override;
  float preferredHeight() const override;

 protected:
  void OnPopulateMesh(Mesh& mesh) override;

 private:
  Rect DrawingRect() const;
  void PopulateSliced(Mesh& mesh) const;
  void PopulateTiled(Mesh& mesh) const;
  void PopulateFilled(Mesh& mesh) const;

  std::shared_ptr<Sprite> _sprite;
  Type _type = Type::Simple;
  bool _preserveAspect = false;
  bool _fillCenter = true;
  FillMethod _fillMethod = FillMethod::Radial360;
  float _fillAmount = 1.0f;
  bool _fillClockwise = true;
  int _fillOrigin = 0;
};

class RawImage : public Graphic {
 public:
  const std::shared_ptr<Texture>& texture() const { return _texture; }
  void SetTexture(std::shared_ptr<Texture> texture);
  Rect uvRect() const { return _uvRect; }
  void SetUvRect(const Rect& r);
  const Texture* mainTexture() const override { return _texture.get(); }

 protected:
  void OnPopulateMesh(Mesh& mesh) override;

 private:
  std::shared_ptr<Texture> _texture;
  Rect _uvRect{0, 0, 1, 1};
};

}  // namespace Engine::UI
