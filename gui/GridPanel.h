// GridPanel: the panel every frame uses as its root. Its padded area is divided
// into columns and rows sized in pixels, by their content (Auto) or by weighted
// shares of the room left (Star), each held to its definition's minimum and
// maximum; every child sits in its cell, or its span of cells, by the common
// placement of the panels. Any change of a definition or of a definition
// collection relays the grid out at the next GUI pass.
// GridLength: a value type; its constructor refuses NaN, infinity and an unknown
// unit with ArgumentException. Definitions are shared (std::shared_ptr) so that
// callers keep and change them; a collection lists each one at most once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "gui/Panel.h"

namespace Tarvo::Framework::GUI {

enum class GridUnitType : std::int32_t { Auto = 0, Pixel = 1, Star = 2 };

class GridLength {
 public:
  GridLength() = default;
  explicit GridLength(float pixels) : GridLength(pixels, GridUnitType::Pixel) {}
  GridLength(float value, GridUnitType type);

  static GridLength Auto() { return GridLength(); }
  // 1 for Auto, else the stored value.
  float Value() const { return _UnitType == GridUnitType::Auto ? 1.0f : _UnitValue; }
  GridUnitType UnitType() const { return _UnitType; }
  bool IsAbsolute() const { return _UnitType == GridUnitType::Pixel; }
  bool IsAuto() const { return _UnitType == GridUnitType::Auto; }
  bool IsStar() const { return _UnitType == GridUnitType::Star; }
  bool Equals(const GridLength& o) const { return _UnitType == o._UnitType && Value() == o.Value(); }
  friend bool operator==(const GridLength& a, const GridLength& b) { return a.Equals(b); }
  friend bool operator!=(const GridLength& a, const GridLength& b) { return !a.Equals(b); }
  int GetHashCode() const { return static_cast<int>(_UnitValue) + static_cast<int>(_UnitType); }
  // "Type : Star, Value : 0.5"
  std::string ToString() const;

 private:
  float _UnitValue = 0.0f;
  GridUnitType _UnitType = GridUnitType::Auto;
};

// What a column and a row definition share: a length, its limits and the size
// the last layout gave it. Change is raised by every storing setter.
class DefinitionBase {
 public:
  virtual ~DefinitionBase() = default;
  Engine::Event<> Change;

  const GridLength& Length() const { return _Length; }
  void SetLength(const GridLength& length);
  float MaxLength() const { return _Max; }
  // Raised to the minimum when below it.
  void SetMaxLength(float value);
  float MinLength() const { return _Min; }
  // Negative becomes 0, above the maximum becomes the maximum.
  void SetMinLength(float value);
  float RenderLength() const { return _Render; }
  void SetRenderLength(float value) { _Render = value; }

 private:
  GridLength _Length;
  float _Max = 3.4028235e38f;
  float _Min = 0.0f;
  float _Render = 0.0f;
};

class ColumnDefinition : public DefinitionBase {
 public:
  ColumnDefinition() = default;
  explicit ColumnDefinition(const GridLength& width) { SetWidth(width); }
  const GridLength& Width() const { return Length(); }
  void SetWidth(const GridLength& w) { SetLength(w); }
  float MaxWidth() const { return MaxLength(); }
  void SetMaxWidth(float v) { SetMaxLength(v); }
  float MinWidth() const { return MinLength(); }
  void SetMinWidth(float v) { SetMinLength(v); }
  float RenderWidth() const { return RenderLength(); }
};

class RowDefinition : public DefinitionBase {
 public:
  RowDefinition() = default;
  explicit RowDefinition(const GridLength& height) { SetHeight(height); }
  const GridLength& Height() const { return Length(); }
  void SetHeight(const GridLength& h) { SetLength(h); }
  float MaxHeight() const { return MaxLength(); }
  void SetMaxHeight(float v) { SetMaxLength(v); }
  float MinHeight() const { return MinLength(); }
  void SetMinHeight(float v) { SetMinLength(v); }
  float RenderHeight() const { return RenderLength(); }
};

// The ordered definitions of one axis; re-raises each member's Change as its own.
template <class D>
class DefinitionCollection {
 public:
  using Ptr = std::shared_ptr<D>;
  DefinitionCollection() = default;
  ~DefinitionCollection() { Detach(); }
  DefinitionCollection(const DefinitionCollection&) = delete;
  DefinitionCollection& operator=(const DefinitionCollection&) = delete;

  Engine::Event<> Change;
  int Count() const { return static_cast<int>(_Items.size()); }
  bool IsReadOnly() const { return false; }
  // nullptr outside the list.
  D* operator[](int index) const { return index >= 0 && index < Count() ? _Items[static_cast<size_t>(index)].get() : nullptr; }
  bool Contains(const D* d) const {
    for (const auto& p : _Items)
      if (p.get() == d) return true;
    return false;
  }
  void CopyTo(std::vector<Ptr>& array, int arrayIndex) const {
    if (arrayIndex < 0) arrayIndex = 0;
    if (array.size() < static_cast<size_t>(arrayIndex) + _Items.size()) array.resize(static_cast<size_t>(arrayIndex) + _Items.size());
    for (size_t i = 0; i < _Items.size(); ++i) array[static_cast<size_t>(arrayIndex) + i] = _Items[i];
  }
  void Add(Ptr d) {
    if (!d || Contains(d.get())) return;
    d->Change.Add(this, &DefinitionCollection::Item_Change);
    _Items.push_back(std::move(d));
    Change.Raise();
  }
  // A definition of GridLength(value, type); the constructor's errors apply.
  D& Add(float value, GridUnitType type) {
    auto d = std::make_shared<D>(GridLength(value, type));
    D& ref = *d;
    Add(std::move(d));
    return ref;
  }
  bool Remove(const D* d) {
    for (auto it = _Items.begin(); it != _Items.end(); ++it) {
      if (it->get() != d) continue;
      (*it)->Change.Remove(this, &DefinitionCollection::Item_Change);
      _Items.erase(it);
      Change.Raise();
      return true;
    }
    return false;
  }
  void Clear() {
    Detach();
    _Items.clear();
    Change.Raise();
  }
  auto begin() const { return _Items.begin(); }
  auto end() const { return _Items.end(); }

 private:
  void Item_Change() { Change.Raise(); }
  void Detach() {
    for (const auto& p : _Items) p->Change.Remove(this, &DefinitionCollection::Item_Change);
  }
  std::vector<Ptr> _Items;
};

using ColumnDefinitionCollection = DefinitionCollection<ColumnDefinition>;
using RowDefinitionCollection = DefinitionCollection<RowDefinition>;

class GridPanel : public Panel {
 public:
  GridPanel();
  ~GridPanel() override;

  ColumnDefinitionCollection& ColumnDefinitions() { return _ColumnDefinitions; }
  RowDefinitionCollection& RowDefinitions() { return _RowDefinitions; }

  void UpdateLayout() override;

 private:
  void RowColumnDefinitions_Change() { OnLayoutChanged(); }
  // One (start, extent) per definition along one axis; one of the whole area with none.
  template <class D>
  void CalcLayout(const DefinitionCollection<D>& defs, bool columns, const Engine::Rect& area, std::vector<Engine::Vector2>& out) const;

  ColumnDefinitionCollection _ColumnDefinitions;
  RowDefinitionCollection _RowDefinitions;
  // Kept between layouts so that a relayout allocates nothing.
  std::vector<Engine::Vector2> _Columns, _Rows;
};

}  // namespace Tarvo::Framework::GUI
