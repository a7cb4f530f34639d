// BaseControlCollection: a panel's ordered children. Index 0 is drawn first and
// lies at the back; the last child is drawn last, lies in front and takes events
// first. Adding sets the child's Parent to the panel (before it is listed: a child
// that refuses the parent leaves the collection unchanged) and listens to its
// LayoutChanged, re-raised as LayoutChange; removing clears both (a Parent that
// another panel has set since is left alone) and tells the frame above, which
// forgets its focus and precedence controls inside the removed subtree.
// ControlEnumerator walks the children and keeps its place when the list changes
// during the walk (it looks its current child up again). While a walk is open (an
// enumerator or a Walk lives) a removed child is kept alive until the last walk
// ends, so the walk may hold its children by plain pointers.
// Errors: adding nothing throws ArgumentNullException("BaseControl is null"); an
// index outside the list throws ArgumentOutOfRangeException.
#pragma once

#include <climits>
#include <memory>
#include <vector>

#include "engine/core/Event.h"

namespace Tarvo::Framework::GUI {

class BaseControl;
class Panel;

class BaseControlCollection {
 public:
  using ControlPtr = std::shared_ptr<BaseControl>;

  explicit BaseControlCollection(Panel* panel) : _Panel(panel) {}
  ~BaseControlCollection();
  BaseControlCollection(const BaseControlCollection&) = delete;
  BaseControlCollection& operator=(const BaseControlCollection&) = delete;

  Engine::Event<BaseControlCollection*, const Engine::EventArgs&> LayoutChange;
  Panel* OwnerPanel() const { return _Panel; }

  int Count() const { return static_cast<int>(_Controls.size()); }
  bool IsReadOnly() const { return false; }
  const ControlPtr& operator[](int index) const;
  bool Contains(const BaseControl* control) const { return IndexOf(control) >= 0; }
  int IndexOf(const BaseControl* control) const;
  void CopyTo(std::vector<ControlPtr>& array, int arrayIndex) const;
  void Add(ControlPtr control);
  void Insert(int index, ControlPtr control);
  bool Remove(const BaseControl* control);
  void Clear();
  void BringToFront(const BaseControl* control);
  void BringToBack(const BaseControl* control);

  // Keeps removed children alive while it lives (see above).
  class Walk {
   public:
    explicit Walk(const BaseControlCollection& collection);
    ~Walk();
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

   private:
    const BaseControlCollection& _Collection;
  };

  class ControlEnumerator {
   public:
    explicit ControlEnumerator(const BaseControlCollection& collection) : _Walk(collection), _Controls(&collection._Controls) {}
    bool MoveNext();
    BaseControl* Current() const { return _Current; }
    void Reset() { _Index = -1; }
    void Dispose() { _Index = INT_MAX; }

   private:
    Walk _Walk;
    int _Index = -1;
    BaseControl* _Current = nullptr;  // not a Ref: kept alive by the walk, even when removed
    const std::vector<ControlPtr>* _Controls;  // not a Ref: an enumerator lives inside one walk of its collection
    std::size_t _PreCount = 0;
  };
  ControlEnumerator GetEnumerator() const { return ControlEnumerator(*this); }

  // Range-for over a snapshot-free walk (the enumerator above).
  const std::vector<ControlPtr>& List() const { return _Controls; }

 protected:
  virtual void OnLayoutChange();

 private:
  void Control_LayoutChange(BaseControl* sender, const Engine::EventArgs& args);
  void Attach(const ControlPtr& control);
  void Detach(BaseControl& control, bool tellFrame = true);

  // A child leaving the list: released now, or at the end of the open walks.
  void Release(ControlPtr control) const;

  Panel* _Panel;  // not a Ref: the panel this collection is a member of
  std::vector<ControlPtr> _Controls;
  mutable int _Walks = 0;
  mutable std::vector<ControlPtr> _Released;  // removed during a walk
};

}  // namespace Tarvo::Framework::GUI
