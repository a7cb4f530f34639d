#include "gui/SelectionControls.h"

#include "engine/core/Exceptions.h"
#include "engine/gui/GUI.h"

namespace Tarvo::Framework::GUI {

namespace G = Engine::GUI;

template <class Item>
void SelectableItemCollection<Item>::Add(Ptr item) {
  if (!item) throw Engine::ArgumentNullException(_Null);
  if (item->Index() != -1) throw Engine::InvalidOperationException(_Twice);
  _ArrayChanged = true;
  item->SetIndex(Count());
  item->SetIsSelected(false);
  _Items.push_back(std::move(item));
}

template <class Item>
bool SelectableItemCollection<Item>::Remove(const Item* item) {
  const int at = IndexOf(item);
  if (at < 0) return false;
  Ptr removed = _Items[static_cast<size_t>(at)];
  _Items.erase(_Items.begin() + at);
  removed->SetIndex(-1);
  removed->SetIsSelected(false);
  _ArrayChanged = true;
  for (size_t i = 0; i < _Items.size(); ++i) _Items[i]->SetIndex(static_cast<int>(i));
  return true;
}

template <class Item>
void SelectableItemCollection<Item>::Clear() {
  _ArrayChanged = true;
  for (const Ptr& item : std::vector<Ptr>(_Items)) {
    item->SetIsSelected(false);
    item->SetIndex(-1);
  }
  _Items.clear();
}

template <class Item>
const std::vector<ControlContent>& SelectableItemCollection<Item>::Contents() {
  if (_ArrayChanged) {
    _Contents.clear();
    for (const Ptr& item : _Items) _Contents.push_back(item->Content);
    _ArrayChanged = false;
  }
  return _Contents;
}

template <class Item>
std::span<const G::GUIContent> SelectableItemCollection<Item>::Views() {
  const std::vector<ControlContent>& contents = Contents();
  _Views.resize(contents.size());
  for (size_t i = 0; i < contents.size(); ++i) _Views[i] = contents[i].View();
  return _Views;
}

template class SelectableItemCollection<SelectionGridItem>;
template class SelectableItemCollection<ToolbarButton>;

template <class Item, bool Grid>
SelectionControl<Item, Grid>::SelectionControl()
    : Items(Grid ? "SelectionGridItem is null" : "ToolbarButton is null",
            Grid ? "Can not add SelectionGridItem to more than one collection"
                 : "Can not add ToolbarButton to more than one collection") {}

template <class Item, bool Grid>
void SelectionControl<Item, Grid>::SetSelectedIndex(int index) {
  if (index == _SelectedIndex) return;
  if (Item* old = Items[_SelectedIndex]; old != nullptr && old->IsSelected()) old->SetIsSelected(false);
  _SelectedIndex = index;
  OnSelectedIndexChanged();
  if (Item* now = Items[_SelectedIndex]; now != nullptr && !now->IsSelected()) now->SetIsSelected(true);
}

template <class Item, bool Grid>
void SelectionControl<Item, Grid>::Render() {
  const std::span<const G::GUIContent> contents = Items.Views();
  int selected = _SelectedIndex;
  if constexpr (Grid) {
    const int xCount = static_cast<SelectionGrid*>(this)->Columns();
    selected = Style() ? G::GUI::SelectionGrid(RenderArea(), selected, contents, xCount, *Style())
                       : G::GUI::SelectionGrid(RenderArea(), selected, contents, xCount);
  } else {
    selected = Style() ? G::GUI::Toolbar(RenderArea(), selected, contents, *Style()) : G::GUI::Toolbar(RenderArea(), selected, contents);
  }
  SetSelectedIndex(selected);
}

template class SelectionControl<SelectionGridItem, true>;
template class SelectionControl<ToolbarButton, false>;

}  // namespace Tarvo::Framework::GUI
