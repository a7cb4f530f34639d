// SortedIntList: a set of distinct integers kept ascending in a growable array.
// Capacity is the array's length; Count the used slots. Lookups are binary
// searches and answer -1 / false when absent. Caller errors throw the engine's
// argument exceptions with fixed messages ("adding duplicate", "index is out of range").
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

namespace Tarvo::Framework {

class SortedIntList {
 public:
  // Reads the live list: changes made while enumerating are seen, not detected.
  class SortedListEnumerator {
   public:
    explicit SortedListEnumerator(const SortedIntList& list) : _SortedList(&list) {}
    bool MoveNext();
    int Current() const { return _CurrentValue; }
    void Reset() { _CurrentValue = 0; _Index = 0; }
    void Dispose() { _Index = 0; }

   private:
    const SortedIntList* _SortedList;  // not a Ref: an enumerator lives inside one walk of its list
    int _CurrentValue = 0;
    int _Index = 0;
  };

  SortedIntList() = default;
  explicit SortedIntList(int capacity);

  void Add(int value);
  // Does not check order: the caller keeps the values ascending and distinct.
  void Insert(int index, int value);
  void AddRange(std::span<const int> values);
  void AddRange(std::initializer_list<int> values) { AddRange(std::span<const int>(values.begin(), values.size())); }
  bool Contains(int value) const { return IndexOf(value) >= 0; }
  int IndexOf(int value) const;
  bool Remove(int value);
  void RemoveAt(int index);
  int GetByIndex(int index) const;
  int operator[](int index) const { return GetByIndex(index); }
  void Clear();

  int Capacity() const { return static_cast<int>(_Values.size()); }
  void SetCapacity(int capacity);
  void EnsureCapacity(int min);
  void TrimExcess();

  void CopyTo(std::span<int> array, int arrayIndex) const;
  std::vector<int> ToArray() const;
  int Count() const { return _Size; }
  bool IsFixedSize() const { return false; }
  bool IsReadOnly() const { return false; }

  SortedListEnumerator GetEnumerator() const { return SortedListEnumerator(*this); }
  const int* begin() const { return _Values.data(); }
  const int* end() const { return _Values.data() + _Size; }

 private:
  // Index of value, or the bitwise complement of its insertion point.
  int BinarySearch(int value) const;

  std::vector<int> _Values;
  int _Size = 0;
};

}  // namespace Tarvo::Framework
