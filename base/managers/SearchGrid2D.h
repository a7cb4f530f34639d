// SearchGrid2D: a spatial index of scene objects on the horizontal plane (x, z):
// which registered objects lie within a radius of a point, optionally with a tag.
// Square grids of GridDimension x GridDimension cells of QuadSize are made on
// demand on one lattice (the grid at k = 0 is centred on the origin). Objects are
// held by weak handles to their transforms and read live at query time; one that
// moved out of its cell is not found there by Remove (remove before moving). A
// query searches at most 60 cells and returns its results unsorted.
// Not thread-safe: queries reuse one cell array and one result list.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/collections/Comparers.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Transform;
}

namespace Tarvo::Framework::Managers {

class Quad {
 public:
  Quad(int row, int column) : _Row(row), _Column(column) {}
  const std::vector<Engine::Ref<Engine::Transform>>& Objetcs() const { return _Objetcs; }
  int Row() const { return _Row; }
  int Column() const { return _Column; }

 private:
  friend class Grid2D;
  std::vector<Engine::Ref<Engine::Transform>> _Objetcs;
  int _Row, _Column;
};

class Grid2D {
 public:
  Grid2D(int dimention, float x, float z, float quadSize);

  int Dimention() const { return _Dimention; }
  float X() const { return _X; }
  float Z() const { return _Z; }
  float Top() const { return _Top; }
  float Right() const { return _Right; }
  float QuadSize() const { return _QuadSize; }
  float Length() const { return _Length; }
  // Both ends included.
  bool Contains(const Engine::Vector3& position) const;

  bool Add(Engine::Transform& transform);
  bool Remove(Engine::Transform& transform);
  Quad* GetQuad(const Engine::Vector3& position, bool create);
  // Stores the existing cells within the radius's reach into quads from startIndex
  // on (rows outer, columns inner); answers how many were stored.
  int GetQuads(const Engine::Vector3& position, float radius, std::array<Quad*, 60>& quads, int startIndex);
  void Clear();

 private:
  bool GetQuadIndex(const Engine::Vector3& position, int& row, int& column) const;

  int _Dimention;
  float _X, _Z, _Top, _Right, _QuadSize, _Length;
  std::vector<std::unique_ptr<Quad>> _Quads;  // [row * dimention + column]
};

class SearchGridResult : public IDistance {
 public:
  SearchGridResult(Engine::Transform* transform, float distance);
  // Null once that object is destroyed.
  Engine::Transform* Transform() const { return _Transform.Get(); }
  float Distance() const override { return _Distance; }
  void SetDistance(float distance) override { _Distance = distance; }

 private:
  Engine::Ref<Engine::Transform> _Transform;
  float _Distance;
};

// By default the farthest first; Descending puts the nearest first. Equal distances
// compare as 0.
class SearchGridResultComparer {
 public:
  bool Descending = false;
  int Compare(const SearchGridResult& x, const SearchGridResult& y) const;
};

class SearchGrid2D {
 public:
  SearchGrid2D(int gridDimension, float quadSize);

  float QuadSize() const { return _QuadSize; }
  int GridDimension() const { return _GridDimension; }

  void Add(Engine::Transform& transform);
  bool Remove(Engine::Transform& transform);
  void Update(Engine::Transform& transform);
  // A null tag means any tag; y of the position is ignored.
  std::vector<SearchGridResult> OverlapCircle(const Engine::Vector3& position, float radius, const char* tag);
  void Clear();

  // The grids in creation order.
  const std::vector<std::unique_ptr<Grid2D>>& Grids() const { return _Grids; }

 private:
  Grid2D* GetQuadGrid(const Engine::Vector3& position, bool create);

  float _QuadSize;
  int _GridDimension;
  float _Length, _Length2;
  std::vector<std::unique_ptr<Grid2D>> _Grids;
  Grid2D* _LastUsedGrid = nullptr;  // not a Ref: one of _Grids, which never drops a grid
  std::array<Quad*, 60> _QuadList{};  // not a Ref: scratch of one query, filled before it is read
  std::vector<SearchGridResult> _SearchResult;
};

}  // namespace Tarvo::Framework::Managers
