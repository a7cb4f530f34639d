#include "gui/BaseControlCollection.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "gui/Panel.h"

namespace Tarvo::Framework::GUI {

BaseControlCollection::~BaseControlCollection() {
  // A panel that goes is in no tree any more: there is no frame to tell.
  for (const ControlPtr& c : _Controls) Detach(*c, false);
}

const BaseControlCollection::ControlPtr& BaseControlCollection::operator[](int index) const {
  if (index < 0 || index >= Count()) throw Engine::ArgumentOutOfRangeException("Index was out of range.");
  return _Controls[static_cast<std::size_t>(index)];
}

int BaseControlCollection::IndexOf(const BaseControl* control) const {
  for (std::size_t i = 0; i < _Controls.size(); ++i)
    if (_Controls[i].get() == control) return static_cast<int>(i);
  return -1;
}

void BaseControlCollection::CopyTo(std::vector<ControlPtr>& array, int arrayIndex) const {
  if (arrayIndex < 0) throw Engine::ArgumentOutOfRangeException("arrayIndex");
  if (array.size() < static_cast<std::size_t>(arrayIndex) + _Controls.size()) array.resize(static_cast<std::size_t>(arrayIndex) + _Controls.size());
  std::copy(_Controls.begin(), _Controls.end(), array.begin() + arrayIndex);
}

void BaseControlCollection::Attach(const ControlPtr& control) {
  // The parent first: a control that refuses it (throws) is not listed.
  control->SetParent(_Panel);
  control->LayoutChanged.Add(this, &BaseControlCollection::Control_LayoutChange);
}

void BaseControlCollection::Detach(BaseControl& control, bool tellFrame) {
  // A control added to another panel since belongs to that one now: its link stays.
  if (control.Parent() == _Panel) {
    // The frame drops its focus and precedence inside the leaving subtree while the
    // controls are still alive (the caller may hold the last other reference).
    if (IControl* frame = tellFrame ? _Panel->OwnerFrameNode() : nullptr) frame->ForgetControls(control);
    control.SetParent(nullptr);
  }
  control.LayoutChanged.Remove(this, &BaseControlCollection::Control_LayoutChange);
}

void BaseControlCollection::Add(ControlPtr control) {
  if (!control) throw Engine::ArgumentNullException("BaseControl is null");
  if (Contains(control.get())) return;
  Attach(control);
  _Controls.push_back(std::move(control));
  OnLayoutChange();
}

void BaseControlCollection::Insert(int index, ControlPtr control) {
  if (!control) throw Engine::ArgumentNullException("BaseControl is null");
  if (Contains(control.get())) return;
  if (index < 0 || index > Count()) throw Engine::ArgumentOutOfRangeException("Index must be within the bounds of the List.");
  Attach(control);
  _Controls.insert(_Controls.begin() + index, std::move(control));
  OnLayoutChange();
}

bool BaseControlCollection::Remove(const BaseControl* control) {
  const int i = IndexOf(control);
  if (i < 0) return false;
  // Kept alive until the handlers ran: the caller may hold the last other reference.
  ControlPtr removed = _Controls[static_cast<std::size_t>(i)];
  _Controls.erase(_Controls.begin() + i);
  Detach(*removed);
  OnLayoutChange();
  Release(std::move(removed));
  return true;
}

void BaseControlCollection::Clear() {
  std::vector<ControlPtr> removed;
  removed.swap(_Controls);
  for (const ControlPtr& c : removed) Detach(*c);
  OnLayoutChange();
  for (ControlPtr& c : removed) Release(std::move(c));
}

void BaseControlCollection::BringToFront(const BaseControl* control) {
  const int i = IndexOf(control);
  if (i < 0) return;
  std::rotate(_Controls.begin() + i, _Controls.begin() + i + 1, _Controls.end());
}

void BaseControlCollection::BringToBack(const BaseControl* control) {
  const int i = IndexOf(control);
  if (i < 0) return;
  std::rotate(_Controls.begin(), _Controls.begin() + i, _Controls.begin() + i + 1);
}

void BaseControlCollection::OnLayoutChange() { LayoutChange.Raise(this, Engine::EventArgs::Empty); }

void BaseControlCollection::Control_LayoutChange(BaseControl*, const Engine::EventArgs&) { OnLayoutChange(); }

BaseControlCollection::Walk::Walk(const BaseControlCollection& collection) : _Collection(collection) { ++_Collection._Walks; }

BaseControlCollection::Walk::~Walk() {
  if (--_Collection._Walks > 0 || _Collection._Released.empty()) return;
  // Moved out first: a control's destructor may walk or change this collection.
  std::vector<ControlPtr> released;
  released.swap(_Collection._Released);
}

void BaseControlCollection::Release(ControlPtr control) const {
  if (_Walks > 0) _Released.push_back(std::move(control));
}

bool BaseControlCollection::ControlEnumerator::MoveNext() {
  if (_Index == INT_MAX) return false;  // disposed
  const std::vector<ControlPtr>& list = *_Controls;
  if (list.size() != _PreCount) {
    if (_Current != nullptr && _Index >= 0) {
      for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == _Current) _Index = static_cast<int>(i);
    }
    _PreCount = list.size();
  }
  ++_Index;
  const auto at = static_cast<std::size_t>(_Index);
  if (at < list.size()) {
    _Current = list[at].get();
    // The next child is read soon: fetched while this one runs.
    if (at + 1 < list.size()) __builtin_prefetch(list[at + 1].get());
    return true;
  }
  _Current = nullptr;
  return false;
}

}  // namespace Tarvo::Framework::GUI
