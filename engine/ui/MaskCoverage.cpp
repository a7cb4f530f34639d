#include "engine/ui/MaskCoverage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/ui/Texture.h"

namespace Engine::UI::detail {

namespace {

std::uint64_t& Revisions() {
  static std::uint64_t revisions = 0;
  return revisions;
}

bool Finite(float v) { return std::isfinite(v); }

// A texture coordinate to a texel index, clamped to the edge (NaN reads texel 0).
int Texel(float at, int size) {
  if (!(at > 0)) return 0;
  if (at >= static_cast<float>(size - 1)) return size - 1;
  return static_cast<int>(at);
}

// A texture's alpha (0..255) at uv, read as the renderers read it: clamped to the
// edge, bilinear between texel centres unless point-filtered.
class AlphaSampler {
 public:
  explicit AlphaSampler(const Texture& texture)
      : _pixels(texture.GetPixels32().data()), _w(texture.width()), _h(texture.height()),
        _point(texture.filterMode == FilterMode::Point) {}

  float operator()(const Vector2& uv) const {
    const float fx = Finite(uv.x) ? uv.x * static_cast<float>(_w) : 0.0f;
    const float fy = Finite(uv.y) ? uv.y * static_cast<float>(_h) : 0.0f;
    if (_point) return Alpha(Texel(std::floor(fx), _w), Texel(std::floor(fy), _h));
    const float cx = std::clamp(fx - 0.5f, 0.0f, static_cast<float>(_w - 1));
    const float cy = std::clamp(fy - 0.5f, 0.0f, static_cast<float>(_h - 1));
    const int x0 = Texel(std::floor(cx), _w), y0 = Texel(std::floor(cy), _h);
    const int x1 = std::min(x0 + 1, _w - 1), y1 = std::min(y0 + 1, _h - 1);
    const float tx = cx - static_cast<float>(x0), ty = cy - static_cast<float>(y0);
    const float below = Alpha(x0, y0) + (Alpha(x1, y0) - Alpha(x0, y0)) * tx;
    const float above = Alpha(x0, y1) + (Alpha(x1, y1) - Alpha(x0, y1)) * tx;
    return below + (above - below) * ty;
  }

 private:
  float Alpha(int x, int y) const { return static_cast<float>(_pixels[static_cast<size_t>(y) * _w + x].a); }

  // not a Ref: pixels of a texture that outlives the call the sampler lives in
  const Color32* _pixels;
  int _w, _h;
  bool _point;
};

// Rounded half up (NaN reads 0).
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(v > 0 ? std::min(v, 255.0f) + 0.5f : 0.0f); }

// A vertex being cut: every channel as a float, so that one left whole converts
// back to exactly what it was.
struct CutVertex {
  float x, y, u, v, r, g, b, a;
};

CutVertex From(const UIVertex& v) {
  return {v.position.x, v.position.y, v.uv.x, v.uv.y, static_cast<float>(v.color.r), static_cast<float>(v.color.g),
          static_cast<float>(v.color.b), static_cast<float>(v.color.a)};
}

CutVertex Between(const CutVertex& p, const CutVertex& q, float t) {
  auto mix = [t](float a, float b) { return a + (b - a) * t; };
  return {mix(p.x, q.x), mix(p.y, q.y), mix(p.u, q.u), mix(p.v, q.v),
          mix(p.r, q.r), mix(p.g, q.g), mix(p.b, q.b), mix(p.a, q.a)};
}

constexpr float kSliver = 1.0f;  // pixels
constexpr int kMaxPolygon = 9;  // a triangle cut by four lines has at most seven corners
using Polygon = std::array<CutVertex, kMaxPolygon>;

// Keeps the part of the polygon where the coordinate (x when `vertical`) is on the
// kept side of `edge`; points made on the line get exactly `edge` there, so pieces on
// both sides of a line meet without a gap.
int ClipAgainst(const Polygon& in, int n, Polygon& out, bool vertical, float edge, bool keepAbove) {
  auto coordinate = [vertical](const CutVertex& v) { return vertical ? v.x : v.y; };
  auto inside = [&](const CutVertex& v) { return keepAbove ? coordinate(v) >= edge : coordinate(v) <= edge; };
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const CutVertex& p = in[static_cast<size_t>(i)];
    const CutVertex& q = in[static_cast<size_t>((i + 1) % n)];
    const bool pIn = inside(p), qIn = inside(q);
    if (pIn) out[static_cast<size_t>(m++)] = p;
    if (pIn != qIn && m < kMaxPolygon) {
      const float t = (edge - coordinate(p)) / (coordinate(q) - coordinate(p));
      CutVertex c = Between(p, q, t);
      (vertical ? c.x : c.y) = edge;
      out[static_cast<size_t>(m++)] = c;
    }
  }
  return m;
}

// The rectangle as a polygon whose corners carry the triangle's values there, when
// the triangle holds all four corners: 4; else 0.
int Square(const UIVertex* t, float x0, float y0, float x1, float y1, Polygon& out) {
  const Vector2 &a = t[0].position, &b = t[1].position, &c = t[2].position;
  const float den = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
  if (!Finite(den) || den == 0) return 0;
  const CutVertex p = From(t[0]), q = From(t[1]), r = From(t[2]);
  const float corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  for (int k = 0; k < 4; ++k) {
    const float x = corners[k][0], y = corners[k][1];
    const float l1 = ((b.y - c.y) * (x - c.x) + (c.x - b.x) * (y - c.y)) / den;
    const float l2 = ((c.y - a.y) * (x - c.x) + (a.x - c.x) * (y - c.y)) / den;
    const float l3 = 1.0f - l1 - l2;
    if (l1 < 0 || l2 < 0 || l3 < 0) return 0;
    auto mix = [&](float CutVertex::*channel) { return l1 * p.*channel + l2 * q.*channel + l3 * r.*channel; };
    out[static_cast<size_t>(k)] = {x, y, mix(&CutVertex::u), mix(&CutVertex::v), mix(&CutVertex::r),
                                   mix(&CutVertex::g), mix(&CutVertex::b), mix(&CutVertex::a)};
  }
  return 4;
}

// Whether the rectangle lies wholly outside the triangle: all its corners beyond one
// of the triangle's sides.
bool Outside(const UIVertex* t, float x0, float y0, float x1, float y1) {
  const Vector2 &a = t[0].position, &b = t[1].position, &c = t[2].position;
  const float den = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (!Finite(den) || den == 0) return false;
  const float turn = den > 0 ? 1.0f : -1.0f;
  const Vector2* corners[3][2] = {{&a, &b}, {&b, &c}, {&c, &a}};
  for (const auto& side : corners) {
    const Vector2 &p = *side[0], &q = *side[1];
    auto beyond = [&](float x, float y) { return turn * ((q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x)) < 0; };
    if (beyond(x0, y0) && beyond(x1, y0) && beyond(x1, y1) && beyond(x0, y1)) return true;
  }
  return false;
}

// Whether the triangles are one upright quad (two triangles over a diagonal, as an
// image's quad is made) that covers the region.
bool QuadOver(const std::vector<UIVertex>& v, const std::vector<std::uint32_t>& indices, const Rect& region) {
  if (v.size() != 4 || indices.size() != 6) return false;
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (const UIVertex& p : v) {
    x0 = std::min(x0, p.position.x);
    x1 = std::max(x1, p.position.x);
    y0 = std::min(y0, p.position.y);
    y1 = std::max(y1, p.position.y);
  }
  if (!(x0 < x1 && y0 < y1)) return false;
  // Each corner once.
  int corners = 0;
  for (const UIVertex& p : v) {
    const bool onX = p.position.x == x0 || p.position.x == x1, onY = p.position.y == y0 || p.position.y == y1;
    if (!onX || !onY) return false;
    corners |= 1 << ((p.position.x == x1 ? 1 : 0) + (p.position.y == y1 ? 2 : 0));
  }
  if (corners != 15) return false;
  // Two triangles of distinct corners sharing two that face each other.
  const std::uint32_t* a = indices.data();
  const std::uint32_t* b = a + 3;
  for (const std::uint32_t* t : {a, b})
    if (t[0] > 3 || t[1] > 3 || t[2] > 3 || t[0] == t[1] || t[1] == t[2] || t[0] == t[2]) return false;
  std::uint32_t shared[2] = {0, 0};
  int n = 0;
  for (int i = 0; i < 3; ++i)
    if ((a[i] == b[0] || a[i] == b[1] || a[i] == b[2]) && n < 2) shared[n++] = a[i];
  if (n != 2 || v[shared[0]].position.x == v[shared[1]].position.x || v[shared[0]].position.y == v[shared[1]].position.y)
    return false;
  constexpr float kSlack = 1e-3f;
  return x0 <= region.xMin() + kSlack && x1 >= region.xMax() - kSlack && y0 <= region.yMin() + kSlack &&
         y1 >= region.yMax() - kSlack;
}

}  // namespace

float MaskCoverage::NodeX(int i) const {
  const Rect& r = _source.region;
  return i >= _cellsX ? r.xMax() : r.xMin() + static_cast<float>(i) * (r.width / static_cast<float>(_cellsX));
}

float MaskCoverage::NodeY(int j) const {
  const Rect& r = _source.region;
  return j >= _cellsY ? r.yMax() : r.yMin() + static_cast<float>(j) * (r.height / static_cast<float>(_cellsY));
}

void MaskCoverage::Make(const Source& source, const std::vector<UIVertex>& vertices,
                        const std::vector<std::uint32_t>& indices, const Texture* texture, const MaskCoverage* above) {
  _made = true;
  _source = source;
  _revision = ++Revisions();
  _ownFull = false;
  _cellsX = _cellsY = 0;
  _nodes.clear();
  _levelCount = 0;
  const Rect& r = source.region;
  if (!(Finite(r.x) && Finite(r.y) && Finite(r.width) && Finite(r.height)) || !(r.width > 0) || !(r.height > 0))
    return;  // nothing shows
  auto cells = [](float extent) {
    return static_cast<int>(
        std::clamp(std::ceil(extent / kCellPixels), static_cast<float>(kMinCells), static_cast<float>(kMaxCells)));
  };
  const bool sampled = texture != nullptr && texture->width() > 0 && texture->height() > 0 &&
                       texture->GetPixels32().size() == static_cast<size_t>(texture->width()) * texture->height();
  if (!sampled && above == nullptr && QuadOver(vertices, indices, r)) {
    // A plain image over its rectangle: coverage 1 on the region, one block.
    _ownFull = true;
    _cellsX = _cellsY = 1;
    _nodes.assign(4, 255);
    if (_levels.empty()) _levels.emplace_back();
    _levels[0].width = _levels[0].height = 1;
    _levels[0].spans.assign(1, Span{255, 255});
    _levelCount = 1;
    return;
  }
  _cellsX = cells(r.width);
  _cellsY = cells(r.height);
  const int nodesX = _cellsX + 1, nodesY = _cellsY + 1;
  std::vector<float>& own = _own;  // kept: a mask moved again allocates nothing
  own.assign(static_cast<size_t>(nodesX) * nodesY, 0.0f);
  const float stepX = r.width / static_cast<float>(_cellsX), stepY = r.height / static_cast<float>(_cellsY);
  const std::optional<AlphaSampler> sampler = sampled ? std::optional<AlphaSampler>(*texture) : std::nullopt;
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    if (indices[t] >= vertices.size() || indices[t + 1] >= vertices.size() || indices[t + 2] >= vertices.size())
      continue;
    const UIVertex& a = vertices[indices[t]];
    const UIVertex& b = vertices[indices[t + 1]];
    const UIVertex& c = vertices[indices[t + 2]];
    const float den = (b.position.y - c.position.y) * (a.position.x - c.position.x) +
                      (c.position.x - b.position.x) * (a.position.y - c.position.y);
    if (!Finite(den) || std::fabs(den) < 1e-12f) continue;
    const float x0 = std::min({a.position.x, b.position.x, c.position.x});
    const float x1 = std::max({a.position.x, b.position.x, c.position.x});
    const float y0 = std::min({a.position.y, b.position.y, c.position.y});
    const float y1 = std::max({a.position.y, b.position.y, c.position.y});
    // The grid points in the triangle's bounds (a point on its edge counts).
    auto first = [](float from, float origin, float step, int last) {
      return static_cast<int>(std::clamp(std::floor((from - origin) / step), 0.0f, static_cast<float>(last)));
    };
    auto past = [](float to, float origin, float step, int last) {
      return static_cast<int>(std::clamp(std::ceil((to - origin) / step), 0.0f, static_cast<float>(last)));
    };
    const int i0 = first(x0, r.xMin(), stepX, _cellsX), i1 = past(x1, r.xMin(), stepX, _cellsX);
    const int j0 = first(y0, r.yMin(), stepY, _cellsY), j1 = past(y1, r.yMin(), stepY, _cellsY);
    constexpr float kOnEdge = -1e-4f;
    // The weights are linear along a row: their value at the row's first point and
    // their change per point.
    const float d1 = (b.position.y - c.position.y) / den * stepX;
    const float d2 = (c.position.y - a.position.y) / den * stepX;
    for (int j = j0; j <= j1; ++j) {
      const float py = NodeY(j);
      const float px0 = NodeX(i0);
      const float w1 = ((b.position.y - c.position.y) * (px0 - c.position.x) +
                        (c.position.x - b.position.x) * (py - c.position.y)) / den;
      const float w2 = ((c.position.y - a.position.y) * (px0 - c.position.x) +
                        (a.position.x - c.position.x) * (py - c.position.y)) / den;
      for (int i = i0; i <= i1; ++i) {
        const auto k = static_cast<float>(i - i0);
        const float l1 = w1 + d1 * k;
        const float l2 = w2 + d2 * k;
        const float l3 = 1.0f - l1 - l2;
        if (l1 < kOnEdge || l2 < kOnEdge || l3 < kOnEdge) continue;
        float& node = own[static_cast<size_t>(j) * nodesX + i];
        if (!sampled) {
          node = 255.0f;
          continue;
        }
        const Vector2 uv(a.uv.x * l1 + b.uv.x * l2 + c.uv.x * l3, a.uv.y * l1 + b.uv.y * l2 + c.uv.y * l3);
        node = std::max(node, (*sampler)(uv));
      }
    }
  }
  _ownFull = std::all_of(own.begin(), own.end(), [](float v) { return v >= 254.5f; });
  _nodes.resize(own.size());
  for (int j = 0; j < nodesY; ++j) {
    for (int i = 0; i < nodesX; ++i) {
      const size_t k = static_cast<size_t>(j) * nodesX + i;
      const float from = above != nullptr ? above->At({NodeX(i), NodeY(j)}) : 1.0f;
      _nodes[k] = ToByte(own[k] * from);
    }
  }
  // The least and most coverage of each cell's corners, then of blocks of 2 x 2.
  auto level = [this](int width, int height) -> Level& {
    if (_levels.size() <= _levelCount) _levels.emplace_back();
    Level& l = _levels[_levelCount++];
    l.width = width;
    l.height = height;
    l.spans.assign(static_cast<size_t>(width) * height, Span{255, 0});
    return l;
  };
  Level& cellsLevel = level(_cellsX, _cellsY);
  for (int j = 0; j < _cellsY; ++j) {
    for (int i = 0; i < _cellsX; ++i) {
      const std::uint8_t c[4] = {Node(i, j), Node(i + 1, j), Node(i, j + 1), Node(i + 1, j + 1)};
      cellsLevel.spans[static_cast<size_t>(j) * _cellsX + i] = {*std::min_element(c, c + 4),
                                                                 *std::max_element(c, c + 4)};
    }
  }
  while (_levels[_levelCount - 1].width > 1 || _levels[_levelCount - 1].height > 1) {
    const int width = (_levels[_levelCount - 1].width + 1) / 2, height = (_levels[_levelCount - 1].height + 1) / 2;
    Level& next = level(width, height);
    const Level& below = _levels[_levelCount - 2];
    for (int j = 0; j < below.height; ++j) {
      for (int i = 0; i < below.width; ++i) {
        const Span& s = below.spans[static_cast<size_t>(j) * below.width + i];
        Span& into = next.spans[static_cast<size_t>(j / 2) * next.width + i / 2];
        into.min = std::min(into.min, s.min);
        into.max = std::max(into.max, s.max);
      }
    }
  }
}

float MaskCoverage::InCell(int i, int j, const Vector2& p) const {
  const float x0 = NodeX(i), x1 = NodeX(i + 1), y0 = NodeY(j), y1 = NodeY(j + 1);
  const float tx = x1 > x0 ? std::clamp((p.x - x0) / (x1 - x0), 0.0f, 1.0f) : 0.0f;
  const float ty = y1 > y0 ? std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f) : 0.0f;
  const float below = static_cast<float>(Node(i, j)) + (static_cast<float>(Node(i + 1, j)) - Node(i, j)) * tx;
  const float above = static_cast<float>(Node(i, j + 1)) + (static_cast<float>(Node(i + 1, j + 1)) - Node(i, j + 1)) * tx;
  return below + (above - below) * ty;
}

float MaskCoverage::At(const Vector2& p) const {
  if (_cellsX == 0 || _cellsY == 0) return 0.0f;
  const Rect& r = _source.region;
  if (!(p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax())) return 0.0f;
  const int i = std::min(static_cast<int>((p.x - r.xMin()) / (r.width / static_cast<float>(_cellsX))), _cellsX - 1);
  const int j = std::min(static_cast<int>((p.y - r.yMin()) / (r.height / static_cast<float>(_cellsY))), _cellsY - 1);
  return InCell(i, j, p) / 255.0f;
}

void MaskCoverage::Cut(const std::vector<UIVertex>& vertices, const std::uint32_t* indices, std::uint32_t indexCount,
                       std::vector<UIVertex>& outVertices, std::vector<std::uint32_t>& outIndices) const {
  if (_levelCount == 0) return;
  for (std::uint32_t t = 0; t + 2 < indexCount; t += 3) {
    if (indices[t] >= vertices.size() || indices[t + 1] >= vertices.size() || indices[t + 2] >= vertices.size())
      continue;
    const UIVertex triangle[3] = {vertices[indices[t]], vertices[indices[t + 1]], vertices[indices[t + 2]]};
    if (std::any_of(triangle, triangle + 3, [](const UIVertex& v) { return !Finite(v.position.x) || !Finite(v.position.y); }))
      continue;
    float x0 = triangle[0].position.x, x1 = x0, y0 = triangle[0].position.y, y1 = y0;
    for (const UIVertex& v : triangle) {
      x0 = std::min(x0, v.position.x);
      x1 = std::max(x1, v.position.x);
      y0 = std::min(y0, v.position.y);
      y1 = std::max(y1, v.position.y);
    }
    Visit(static_cast<int>(_levelCount) - 1, 0, 0, triangle, Rect::MinMaxRect(x0, y0, x1, y1), outVertices,
          outIndices);
  }
}

void MaskCoverage::Visit(int level, int ci, int cj, const UIVertex* triangle, const Rect& bounds,
                         std::vector<UIVertex>& outVertices, std::vector<std::uint32_t>& outIndices) const {
  const Level& here = _levels[static_cast<size_t>(level)];
  if (ci >= here.width || cj >= here.height) return;
  const int cx0 = ci << level, cx1 = std::min(_cellsX, (ci + 1) << level);
  const int cy0 = cj << level, cy1 = std::min(_cellsY, (cj + 1) << level);
  const float X0 = NodeX(cx0), X1 = NodeX(cx1), Y0 = NodeY(cy0), Y1 = NodeY(cy1);
  // Inside the region, a triangle reaching less than kSliver past a line of the grid
  // is not cut there: the block it reaches into leaves it to this one. Slivers that
  // thin are drawn by some renderers with texels from outside their triangle.
  const float left = cx0 == 0 ? 0.0f : kSliver, right = cx1 == _cellsX ? 0.0f : kSliver;
  const float bottom = cy0 == 0 ? 0.0f : kSliver, top = cy1 == _cellsY ? 0.0f : kSliver;
  if (!(bounds.xMax() > X0 + left && bounds.xMin() < X1 - right && bounds.yMax() > Y0 + bottom &&
        bounds.yMin() < Y1 - top))
    return;
  const Span span = here.spans[static_cast<size_t>(cj) * here.width + ci];
  if (span.max == 0 || Outside(triangle, X0, Y0, X1, Y1)) return;
  const bool whole = span.min == 255;
  if (!whole && level > 0) {
    for (int dj = 0; dj < 2; ++dj)
      for (int di = 0; di < 2; ++di)
        Visit(level - 1, 2 * ci + di, 2 * cj + dj, triangle, bounds, outVertices, outIndices);
    return;
  }
  // The triangle's part in this block: whole when it lies inside, the block itself
  // when the triangle holds it (the common case, read straight from the triangle),
  // else the triangle cut by the block's sides.
  Polygon first, second;
  Polygon* polygon = &first;
  Polygon* scratch = &second;
  int n = 0;
  const bool crossesLeft = bounds.xMin() < X0 - left, crossesRight = bounds.xMax() > X1 + right;
  const bool crossesBottom = bounds.yMin() < Y0 - bottom, crossesTop = bounds.yMax() > Y1 + top;
  if (crossesLeft && crossesRight && crossesBottom && crossesTop) n = Square(triangle, X0, Y0, X1, Y1, first);
  if (n == 0) {
    n = 3;
    for (int k = 0; k < 3; ++k) first[static_cast<size_t>(k)] = From(triangle[k]);
    auto clip = [&](bool crosses, bool vertical, float edge, bool keepAbove) {
      if (!crosses || n < 3) return;
      n = ClipAgainst(*polygon, n, *scratch, vertical, edge, keepAbove);
      std::swap(polygon, scratch);
    };
    clip(crossesLeft, true, X0, true);
    clip(crossesRight, true, X1, false);
    clip(crossesBottom, false, Y0, true);
    clip(crossesTop, false, Y1, false);
  }
  if (n < 3) return;
  const auto base = static_cast<std::uint32_t>(outVertices.size());
  for (int k = 0; k < n; ++k) {
    const CutVertex& c = (*polygon)[static_cast<size_t>(k)];
    float a = c.a;
    if (!whole) a *= InCell(cx0, cy0, {c.x, c.y}) / 255.0f;
    outVertices.push_back({{c.x, c.y}, Color32(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(a)), {c.u, c.v}});
  }
  for (int k = 1; k + 1 < n; ++k) {
    outIndices.push_back(base);
    outIndices.push_back(base + static_cast<std::uint32_t>(k));
    outIndices.push_back(base + static_cast<std::uint32_t>(k + 1));
  }
}

}  // namespace Engine::UI::detail
