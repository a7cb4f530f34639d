#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace Engine::UI {

namespace {

const Color32 kWhite(255, 255, 255, 255);

// Where each radial fill starts (degrees, counter-clockwise from +x) and its pivot
// in the rectangle, by method and origin; clockwise and counter-clockwise differ.
struct RadialStart {
  float cx, cy;       // pivot, as a fraction of the rectangle
  float clockwise;    // start angle when filling clockwise
  float counterwise;  // start angle otherwise
};
constexpr RadialStart kRadial90[4] = {
    {0, 0, 90, 0},     // BottomLeft
    {0, 1, 0, -90},    // TopLeft
    {1, 1, -90, 180},  // TopRight
    {1, 0, 180, 90},   // BottomRight
};
constexpr RadialStart kRadial180[4] = {
    {0.5f, 0, 180, 0},    // Bottom
    {0, 0.5f, 90, -90},   // Left
    {0.5f, 1, 0, 180},    // Top
    {1, 0.5f, -90, 90},   // Right
};
constexpr RadialStart kRadial360[4] = {
    {0.5f, 0.5f, -90, -90},  // Bottom
    {0.5f, 0.5f, 0, 0},      // Right
    {0.5f, 0.5f, 90, 90},    // Top
    {0.5f, 0.5f, 180, 180},  // Left
};

// Where a ray from c (inside the unit square) at angle degrees leaves the square.
Vector2 Exit(const Vector2& c, float degrees) {
  const float a = degrees * Mathf::Deg2Rad;
  const Vector2 d(std::cos(a), std::sin(a));
  float t = 1e9f;
  if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
  return {Mathf::Clamp01(c.x + d.x * t), Mathf::Clamp01(c.y + d.y * t)};
}

// The unit square's part swept from `start` by `sweep` degrees around c, as a fan.
std::vector<Vector2> RadialPolygon(const Vector2& c, float start, float sweep) {
  std::vector<Vector2> points{c, Exit(c, start)};
  const float dir = sweep < 0 ? -1.0f : 1.0f;
  const float extent = std::fabs(sweep);
  std::vector<std::pair<float, Vector2>> corners;
  for (const Vector2& corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
    const Vector2 d = corner - c;
    if (d.sqrMagnitude() < 1e-10f) continue;
    float progress = (std::atan2(d.y, d.x) * Mathf::Rad2Deg - start) * dir;
    progress = std::fmod(progress, 360.0f);
    if (progress < 0) progress += 360.0f;
    if (progress > 1e-4f && progress < extent - 1e-4f) corners.emplace_back(progress, corner);
  }
  std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [p, corner] : corners) points.push_back(corner);
  points.push_back(Exit(c, start + sweep));
  return points;
}

// The reference density sprites are measured against: the canvas's, 100 without one.
float ReferencePixelsPerUnit(const Image& image) {
  const Canvas* c = image.canvas();
  return c != nullptr ? c->referencePixelsPerUnit() : 100.0f;
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  if (sprite == _sprite) return;
  _sprite = std::move(sprite);
  SetAllDirty();
}
void Image::SetType(Type t) {
  if (t == _type) return;
  _type = t;
  SetVerticesDirty();
}
void Image::SetPreserveAspect(bool v) {
  if (v == _preserveAspect) return;
  _preserveAspect = v;
  SetVerticesDirty();
}
void Image::SetFillCenter(bool v) {
  if (v == _fillCenter) return;
  _fillCenter = v;
  SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
  if (m == _fillMethod) return;
  _fillMethod = m;
  SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
  amount = Mathf::Clamp01(amount);
  if (amount == _fillAmount) return;
  _fillAmount = amount;
  SetVerticesDirty();
}
void Image::SetFillClockwise(bool v) {
  if (v == _fillClockwise) return;
  _fillClockwise = v;
  SetVerticesDirty();
}
void Image::SetFillOrigin(int origin) {
  if (origin == _fillOrigin) return;
  _fillOrigin = origin;
  SetVerticesDirty();
}

const Texture* Image::mainTexture() const { return _sprite ? _sprite->texture().get() : nullptr; }

float Image::preferredWidth() const {
  if (!_sprite) return 0;
  return _sprite->rect().width * ReferencePixelsPerUnit(*this) / _sprite->pixelsPerUnit();
}

float Image::preferredHeight() const {
  if (!_sprite) return 0;
  return _sprite->rect().height * ReferencePixelsPerUnit(*this) / _sprite->pixelsPerUnit();
}

Rect Image::DrawingRect() const {
  Rect r = rectTransform().rect();
  if (!_preserveAspect || !_sprite || _sprite->rect().height <= 0 || r.height <= 0) return r;
  const float spriteRatio = _sprite->rect().width / _sprite->rect().height;
  const float rectRatio = r.width / r.height;
  const Vector2 pivot = rectTransform().pivot();
  if (spriteRatio > rectRatio) {
    const float old = r.height;
    r.height = r.width / spriteRatio;
    r.y += (old - r.height) * pivot.y;
  } else {
    const float old = r.width;
    r.width = r.height * spriteRatio;
    r.x += (old - r.width) * pivot.x;
  }
  return r;
}

void Image::OnPopulateMesh(Mesh& mesh) {
  const Rect uv = _sprite ? _sprite->uvRect() : Rect(0, 0, 1, 1);
  switch (_type) {
    case Type::Sliced:
      if (_sprite) {
        PopulateSliced(mesh);
        return;
      }
      break;
    case Type::Tiled:
      if (_sprite) {
        PopulateTiled(mesh);
        return;
      }
      break;
    case Type::Filled:
      PopulateFilled(mesh);
      return;
    case Type::Simple:
      break;
  }
  const Rect r = DrawingRect();
  mesh.AddQuad(r.min(), r.max(), uv.min(), uv.max(), kWhite);
}

namespace {

// A bordered sprite over a rectangle as nine parts: the edges of its columns and rows
// in canvas units and in texture coordinates. Borders wider than the rectangle
// shrink together.
struct Slices {
  float xs[4], ys[4], us[4], vs[4];
};
Slices SlicesOf(const Rect& r, const Sprite& sprite, float unitsPerPixel) {
  const Rect uv = sprite.uvRect();
  const Vector4 border = sprite.border();  // left, bottom, right, top in pixels
  float left = border.x * unitsPerPixel, bottom = border.y * unitsPerPixel;
  float right = border.z * unitsPerPixel, top = border.w * unitsPerPixel;
  if (left + right > r.width && left + right > 0) {
    const float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    const float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const auto* tex = sprite.texture().get();
  const float tw = tex != nullptr ? static_cast<float>(tex->width()) : sprite.rect().width;
  const float th = tex != nullptr ? static_cast<float>(tex->height()) : sprite.rect().height;
  return {{r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()},
          {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()},
          {uv.xMin(), uv.xMin() + border.x / tw, uv.xMax() - border.z / tw, uv.xMax()},
          {uv.yMin(), uv.yMin() + border.y / th, uv.yMax() - border.w / th, uv.yMax()}};
}

// Each part that has an area (column x, row y), the middle one only when filled.
template <class F>
void EachSlice(const Slices& s, bool fillCenter, F&& each) {
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      if (x == 1 && y == 1 && !fillCenter) continue;
      if (s.xs[x + 1] - s.xs[x] <= 0 || s.ys[y + 1] - s.ys[y] <= 0) continue;
      each(x, y);
    }
  }
}

// Splits [from, to] into pieces of `tile` (the last one cut), each with its share of [u0, u1].
struct Span {
  float from, to, u0, u1;
};
template <class F>
void Repeat(float from, float to, float tile, float u0, float u1, F&& each) {
  if (to - from <= 0) return;
  // A tile too small for the space (or none) grows so the side keeps kMaxTiles pieces.
  if (!(tile > 0) || (to - from) / tile > static_cast<float>(Image::kMaxTiles))
    tile = (to - from) / static_cast<float>(Image::kMaxTiles);
  for (int i = 0; i < Image::kMaxTiles; ++i) {
    const float a = from + tile * static_cast<float>(i);
    if (a >= to) break;
    const float b = std::min(a + tile, to);
    each(Span{a, b, u0, u0 + (u1 - u0) * (b - a) / tile});
  }
}

}  // namespace

void Image::PopulateSliced(Mesh& mesh) const {
  const Slices s = SlicesOf(rectTransform().rect(), *_sprite, ReferencePixelsPerUnit(*this) / _sprite->pixelsPerUnit());
  EachSlice(s, _fillCenter, [&](int x, int y) {
    mesh.AddQuad({s.xs[x], s.ys[y]}, {s.xs[x + 1], s.ys[y + 1]}, {s.us[x], s.vs[y]}, {s.us[x + 1], s.vs[y + 1]}, kWhite);
  });
}

void Image::PopulateTiled(Mesh& mesh) const {
  const float unitsPerPixel = ReferencePixelsPerUnit(*this) / _sprite->pixelsPerUnit();
  const Slices s = SlicesOf(rectTransform().rect(), *_sprite, unitsPerPixel);
  // The middle of the sprite is the tile: its size in canvas units.
  const Rect px = _sprite->rect();
  const Vector4 border = _sprite->border();
  const float tileW = (px.width - border.x - border.z) * unitsPerPixel;
  const float tileH = (px.height - border.y - border.w) * unitsPerPixel;
  EachSlice(s, _fillCenter, [&](int x, int y) {
    // The middle column and row repeat; the corners are drawn once.
    const float w = x == 1 ? tileW : s.xs[x + 1] - s.xs[x];
    const float h = y == 1 ? tileH : s.ys[y + 1] - s.ys[y];
    Repeat(s.ys[y], s.ys[y + 1], h, s.vs[y], s.vs[y + 1], [&](const Span& row) {
      Repeat(s.xs[x], s.xs[x + 1], w, s.us[x], s.us[x + 1], [&](const Span& column) {
        mesh.AddQuad({column.from, row.from}, {column.to, row.to}, {column.u0, row.u0}, {column.u1, row.u1}, kWhite);
      });
    });
  });
}

void Image::PopulateFilled(Mesh& mesh) const {
  if (_fillAmount <= 0) return;
  const Rect r = DrawingRect();
  const Rect uv = _sprite ? _sprite->uvRect() : Rect(0, 0, 1, 1);
  auto at = [&](const Vector2& n) {
    return UIVertex{{r.x + n.x * r.width, r.y + n.y * r.height}, kWhite, {uv.x + n.x * uv.width, uv.y + n.y * uv.height}};
  };
  const float f = _fillAmount;
  if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) {
    Vector2 lo(0, 0), hi(1, 1);
    const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
    if (_fillOrigin == 1) {
      lo[axis] = 1 - f;
    } else {
      hi[axis] = f;
    }
    const UIVertex a = at(lo), b = at(hi);
    mesh.AddQuad(a.position, b.position, a.uv, b.uv, kWhite);
    return;
  }
  const int origin = std::clamp(_fillOrigin, 0, 3);
  const RadialStart& s = _fillMethod == FillMethod::Radial90    ? kRadial90[origin]
                         : _fillMethod == FillMethod::Radial180 ? kRadial180[origin]
                                                                : kRadial360[origin];
  const float range = _fillMethod == FillMethod::Radial90 ? 90.0f : _fillMethod == FillMethod::Radial180 ? 180.0f : 360.0f;
  const float start = _fillClockwise ? s.clockwise : s.counterwise;
  const float sweep = (_fillClockwise ? -range : range) * f;
  const auto polygon = RadialPolygon({s.cx, s.cy}, start, sweep);
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  for (const Vector2& p : polygon) mesh.vertices.push_back(at(p));
  for (std::uint32_t i = 1; i + 1 < polygon.size(); ++i) mesh.AddTriangle(base, base + i, base + i + 1);
}

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
  if (texture == _texture) return;
  _texture = std::move(texture);
  SetVerticesDirty();
}

void RawImage::SetUvRect(const Rect& r) {
  if (r == _uvRect) return;
  _uvRect = r;
  SetVerticesDirty();
}

void RawImage::OnPopulateMesh(Mesh& mesh) {
  const Rect r = rectTransform().rect();
  mesh.AddQuad(r.min(), r.max(), _uvRect.min(), _uvRect.max(), kWhite);
}

}  // namespace Engine::UI
