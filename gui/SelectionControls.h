// SelectionGrid and Toolbar: one engine call over a collection of items, with
// selection notices per item. Changing SelectedIndex unselects the old item, then
// (the grid only) raises SelectedChanged, then selects the new one. An item
// belongs to at most one collection (its Index is -1 while in none); adding it to
// a second throws InvalidOperationException, adding none ArgumentNullException.
// The contents handed to the engine are rebuilt only after the collection changed.
// Items are shared (std::shared_ptr).
#pragma once

#include <any>
#include <optional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "gui/LeafControls.h"

namespace Tarvo::Framework::GUI {

// What both item kinds share: content, place, selection and its notices.
template <class Self>
class SelectableItem {
 public:
  virtual ~SelectableItem() = default;
  ControlContent Content;
  std::any UserData;
  Engine::Event<Self*> Selected, Unselected;

  int Index() const { return _Index; }
  void SetIndex(int index) { _Index = index; }
  bool IsSelected() const { return _IsSelected; }
  void SetIsSelected(bool selected) {
    if (selected == _IsSelected) return;
    _IsSelected = selected;
    if (selected) {
      OnSelected();
    } else {
      OnUnselected();
    }
  }

 protected:
  virtual void OnSelected() { Selected.Raise(static_cast<Self*>(this)); }
  virtual void OnUnselected() { Unselected.Raise(static_cast<Self*>(this)); }

 private:
  int _Index = -1;
  bool _IsSelected = false;
};

class SelectionGridItem : public SelectableItem<SelectionGridItem> {
 public:
  explicit SelectionGridItem(std::string text = "") { Content.text = std::move(text); }
  std::string Name;
};

class ToolbarButton : public SelectableItem<ToolbarButton> {
 public:
  const std::string& Text() const { return Content.text; }
  void SetText(std::string text) { Content.text = std::move(text); }
  const std::string& Name() const { return _Name; }
  // None (std::nullopt) stores "".
  void SetName(std::optional<std::string> name) { _Name = name ? std::move(*name) : std::string(); }

 private:
  std::string _Name = "ToolbarButton";
};

template <class Item>
class SelectableItemCollection {
 public:
  using Ptr = std::shared_ptr<Item>;
  SelectableItemCollection(const char* nullMessage, const char* twiceMessage) : _Null(nullMessage), _Twice(twiceMessage) {}

  int Count() const { return static_cast<int>(_Items.size()); }
  bool IsReadOnly() const { return false; }
  // nullptr outside the list.
  Item* operator[](int index) const { return index >= 0 && index < Count() ? _Items[static_cast<size_t>(index)].get() : nullptr; }
  int IndexOf(const Item* item) const {
    for (size_t i = 0; i < _Items.size(); ++i)
      if (_Items[i].get() == item) return static_cast<int>(i);
    return -1;
  }
  bool Contains(const Item* item) const { return IndexOf(item) >= 0; }
  void CopyTo(std::vector<Ptr>& array, int arrayIndex) const {
    if (arrayIndex < 0) arrayIndex = 0;
    if (array.size() < static_cast<size_t>(arrayIndex) + _Items.size()) array.resize(static_cast<size_t>(arrayIndex) + _Items.size());
    for (size_t i = 0; i < _Items.size(); ++i) array[static_cast<size_t>(arrayIndex) + i] = _Items[i];
  }
  void Add(Ptr item);
  bool Remove(const Item* item);
  void Clear();
  auto begin() const { return _Items.begin(); }
  auto end() const { return _Items.end(); }
  // Copies of the items' contents, taken again only after the collection changed
  // (an item's later text change shows once the collection changes).
  const std::vector<ControlContent>& Contents();
  // Views of Contents for one engine call.
  std::span<const Engine::GUI::GUIContent> Views();

 private:
  const char* _Null;  // not a Ref: string literals
  const char* _Twice;  // not a Ref: string literals
  bool _ArrayChanged = true;
  std::vector<ControlContent> _Contents;
  std::vector<Engine::GUI::GUIContent> _Views;
  std::vector<Ptr> _Items;
};

using SelectionGridItemCollection = SelectableItemCollection<SelectionGridItem>;
using ToolbarButtonCollection = SelectableItemCollection<ToolbarButton>;

// The grid and the toolbar; Grid selects the engine call and the grid's notice.
template <class Item, bool Grid>
class SelectionControl : public Control {
 public:
  SelectionControl();
  SelectableItemCollection<Item> Items;

  int SelectedIndex() const { return _SelectedIndex; }
  void SetSelectedIndex(int index);
  // nullptr when the index is outside the items.
  Item* SelectedOption() const { return Items[_SelectedIndex]; }
  // Not in the collection: -1; none: 0.
  void SetSelectedOption(const Item* item) { SetSelectedIndex(item == nullptr ? 0 : Items.IndexOf(item)); }

 protected:
  void Render() override;
  virtual void OnSelectedIndexChanged() {}

  int _SelectedIndex = -1;
};

class SelectionGrid : public SelectionControl<SelectionGridItem, true> {
 public:
  int XCount = 2;
  ControlEventHandler SelectedChanged;

 protected:
  void OnSelectedIndexChanged() override { OnSelectedChanged(); }
  virtual void OnSelectedChanged() { SelectedChanged.Raise(this, Engine::EventArgs::Empty); }
  template <class, bool>
  friend class SelectionControl;
  int Columns() const { return XCount; }
};

class Toolbar : public SelectionControl<ToolbarButton, false> {};

}  // namespace Tarvo::Framework::GUI
