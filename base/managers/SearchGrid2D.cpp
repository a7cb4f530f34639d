/*
 * Spreads transforms over square grids of cells on the x, z plane, so that a radius query looks at
 * nearby cells instead of at every object. SearchGrid2D offers a transform to the last used grid
 * first and, if that one refuses, looks up the grid around its position; only Add makes a missing
 * one. Grid2D then turns the position into a cell, which holds the handles. A query gathers cells
 * from the grids into one shared array and checks the tag and exact distance of each object in
 * them.
 */
#include "base/managers/SearchGrid2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Tarvo::Framework::Managers {

// ---- one grid ------------------------------------------------------------------------

Grid2D::Grid2D(int dimention, float x, float z, float quadSize)
    : _Dimention(std::max(dimention, 0)),
      _X(x),
      _Z(z),
      _Top(z + static_cast<float>(dimention) * quadSize),
      _Right(x + static_cast<float>(dimention) * quadSize),
      _QuadSize(quadSize),
      _Length(static_cast<float>(dimention) * quadSize),
      _Quads(static_cast<std::size_t>(_Dimention) * static_cast<std::size_t>(_Dimention)) {}

bool Grid2D::Contains(const Engine::Vector3& p) const { return p.x >= _X && p.x <= _Right && p.z >= _Z && p.z <= _Top; }

bool Grid2D::GetQuadIndex(const Engine::Vector3& p, int& row, int& column) const {
  const float dx = p.x - _X;
  const float dz = p.z - _Z;
  // Saturated: a point far outside (or NaN) gives an index outside the grid, never an overflow.
  row = Engine::Mathf::FloorToInt(dx / _QuadSize);
  column = Engine::Mathf::FloorToInt(dz / _QuadSize);
  // Tests the offsets, not the indices, because the far edge counts as inside. With 10 cells of
  // size 1 from x = -5, the point x = 5 gives dx = 10 and row 10, one past the last row, and
  // GetQuad pulls it back to 9.
  return dx >= 0 && dx <= _Length && dz >= 0 && dz <= _Length;
}

Quad* Grid2D::GetQuad(const Engine::Vector3& position, bool create) {
  int row = 0, column = 0;
  if (!GetQuadIndex(position, row, column)) return nullptr;
  // A point on the far edge belongs to the last cell.
  row = std::min(row, _Dimention - 1);
  column = std::min(column, _Dimention - 1);
  // In a grid of 0 cells the clamp above yields -1, which must not reach the index below.
  if (row < 0 || column < 0) return nullptr;
  auto& slot = _Quads[static_cast<std::size_t>(row) * static_cast<std::size_t>(_Dimention) + static_cast<std::size_t>(column)];
  // Cells are allocated on the first Add into them; Remove passes create = false, so a miss
  // allocates nothing.
  if (!slot && create) slot = std::make_unique<Quad>(row, column);
  return slot.get();
}

bool Grid2D::Add(Engine::Transform& transform) {
  Quad* quad = GetQuad(transform.position(), true);
  if (quad == nullptr) return false;
  for (const auto& ref : quad->_Objetcs) {
    // Already listed counts as success, so the caller stops here and the object appears once in
    // this cell.
    if (ref.Get() == &transform) return true;
  }
  quad->_Objetcs.emplace_back(&transform);
  return true;
}

bool Grid2D::Remove(Engine::Transform& transform) {
  Quad* quad = GetQuad(transform.position(), false);
  if (quad == nullptr) return false;
  auto& list = quad->_Objetcs;
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& ref) { return ref.Get() == &transform; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

int Grid2D::GetQuads(const Engine::Vector3& position, float radius, std::array<Quad*, 60>& quads, int startIndex) {
  if (_Dimention <= 0 || std::isnan(radius)) return 0;
  // The reach is clamped to the grid in double precision first, so a huge or infinite
  // radius costs no more than the grid's own cells and still covers all of them.
  const double row = std::floor((static_cast<double>(position.x) - _X) / _QuadSize);
  const double column = std::floor((static_cast<double>(position.z) - _Z) / _QuadSize);
  // The extra cell is needed because the point may lie anywhere in its own cell: with cells of
  // size 1, a point at 0.9 and radius 0.6 reaches 1.5, in the next cell, although floor(0.6) is 0.
  const double reach = std::floor(static_cast<double>(radius) / _QuadSize) + 1.0;
  const double last = static_cast<double>(_Dimention - 1);
  // The point's own row may lie outside this grid, which is how a query near a border also reads
  // the neighbouring grid: row -1 with reach 2 covers rows 0 and 1.
  const double rowLow = std::max(row - reach, 0.0), rowHigh = std::min(row + reach, last);
  const double columnLow = std::max(column - reach, 0.0), columnHigh = std::min(column + reach, last);
  // NaN anywhere fails these comparisons too.
  if (!(rowLow <= rowHigh) || !(columnLow <= columnHigh)) return 0;
  int stored = 0;
  for (int i = static_cast<int>(rowLow); i <= static_cast<int>(rowHigh); ++i) {
    for (int j = static_cast<int>(columnLow); j <= static_cast<int>(columnHigh); ++j) {
      Quad* quad = _Quads[static_cast<std::size_t>(i) * static_cast<std::size_t>(_Dimention) + static_cast<std::size_t>(j)].get();
      // Cells never allocated take no slot in the array; an allocated cell that Remove has emptied
      // still does.
      if (quad == nullptr) continue;
      if (startIndex + stored >= static_cast<int>(quads.size())) return stored;
      quads[static_cast<std::size_t>(startIndex + stored)] = quad;
      ++stored;
    }
  }
  return stored;
}

void Grid2D::Clear() {
  for (auto& quad : _Quads) {
    if (quad) quad->_Objetcs.clear();
  }
}

// ---- results ------------------------------------------------------------------------

SearchGridResult::SearchGridResult(Engine::Transform* transform, float distance) : _Transform(transform), _Distance(distance) {}

// A negative result places x first. With distances 2 and 1 the default gives -1, so the farther x
// leads; Descending gives 1.
int SearchGridResultComparer::Compare(const SearchGridResult& x, const SearchGridResult& y) const {
  if (x.Distance() == y.Distance()) return 0;
  if (Descending) return x.Distance() > y.Distance() ? 1 : -1;
  return x.Distance() < y.Distance() ? 1 : -1;
}

// ---- the index ------------------------------------------------------------------------

SearchGrid2D::SearchGrid2D(int gridDimension, float quadSize)
    : _QuadSize(quadSize),
      _GridDimension(gridDimension),
      _Length(static_cast<float>(gridDimension) * quadSize),
      _Length2(static_cast<float>(gridDimension) * quadSize * 0.5f) {
  // Clamped because a negative dimension cast to size_t would ask for an enormous reserve.
  _SearchResult.reserve(static_cast<std::size_t>(std::max(gridDimension, 0)));
}

Grid2D* SearchGrid2D::GetQuadGrid(const Engine::Vector3& position, bool create) {
  // Reset first, so a lookup that finds nothing leaves no last used grid and the next Add searches
  // the list again.
  _LastUsedGrid = nullptr;
  for (const auto& grid : _Grids) {
    if (grid->Contains(position)) {
      _LastUsedGrid = grid.get();
      break;
    }
  }
  // A length of 0 would be a divisor below, so no grid is made for it.
  if (_LastUsedGrid != nullptr || !create || _Length <= 0) return _LastUsedGrid;
  // Shifted by half a length because grid 0 is centred on the origin. For length 10, x = -7 gives
  // floor(-2 / 10) = -1 and a corner at -1 * 10 - 5 = -15.
  const float kx = std::floor((position.x + _Length2) / _Length);
  const float kz = std::floor((position.z + _Length2) / _Length);
  _Grids.push_back(std::make_unique<Grid2D>(_GridDimension, kx * _Length - _Length2, kz * _Length - _Length2, _QuadSize));
  _LastUsedGrid = _Grids.back().get();
  return _LastUsedGrid;
}

void SearchGrid2D::Add(Engine::Transform& transform) {
  if (_LastUsedGrid != nullptr && _LastUsedGrid->Add(transform)) return;
  if (Grid2D* grid = GetQuadGrid(transform.position(), true)) grid->Add(transform);
}

bool SearchGrid2D::Remove(Engine::Transform& transform) {
  if (_LastUsedGrid != nullptr && _LastUsedGrid->Remove(transform)) return true;
  Grid2D* grid = GetQuadGrid(transform.position(), false);
  return grid != nullptr && grid->Remove(transform);
}

void SearchGrid2D::Update(Engine::Transform& transform) {
  Remove(transform);
  Add(transform);
}

std::vector<SearchGridResult> SearchGrid2D::OverlapCircle(const Engine::Vector3& position, float radius, const char* tag) {
  _SearchResult.clear();
  int n = 0;
  const Engine::Vector3 flat(position.x, 0, position.z);
  for (const auto& grid : _Grids) {
    // n is also the next free slot, so later grids append to the cells of earlier ones until the
    // array is full.
    if (n >= static_cast<int>(_QuadList.size())) break;
    n += grid->GetQuads(flat, radius, _QuadList, n);
  }
  for (int q = 0; q < n; ++q) {
    for (const auto& ref : _QuadList[static_cast<std::size_t>(q)]->Objetcs()) {
      Engine::Transform* t = ref.Get();
      if (t == nullptr) continue;
      if (tag != nullptr && t->gameObject().Tag() != tag) continue;
      const Engine::Vector3 p = t->position();
      const float dx = position.x - p.x, dz = position.z - p.z;
      const float d = std::sqrt(dx * dx + dz * dz);
      // The cells cover a square larger than the circle, so the distance decides; the radius
      // itself is included.
      if (d <= radius) _SearchResult.emplace_back(t, d);
    }
  }
  // Returned by value, so the caller's list survives the next query.
  return _SearchResult;
}

void SearchGrid2D::Clear() {
  for (auto& grid : _Grids) grid->Clear();
  _Grids.clear();
  // The grids were just destroyed; a kept pointer would dangle at the next Add or Remove.
  _LastUsedGrid = nullptr;
}

}  // namespace Tarvo::Framework::Managers
