/*
 * Keeps unique ints in ascending order in a buffer whose first _Size slots are in use. Add finds
 * the place by binary search and passes it to Insert, which grows the buffer when full and shifts
 * the tail. Removal closes the gap and zeroes the freed slot.
 */
#include "base/collections/SortedIntList.h"

#include <algorithm>

#include "engine/core/Exceptions.h"

namespace Tarvo::Framework {

namespace {
// Starting from 4 matters because doubling 0 would never grow.
int Grown(int capacity) { return capacity == 0 ? 4 : capacity * 2; }
}  // namespace

bool SortedIntList::SortedListEnumerator::MoveNext() {
  if (_Index < _SortedList->Count()) {
    _CurrentValue = _SortedList->GetByIndex(_Index);
    ++_Index;
    return true;
  }
  _CurrentValue = 0;
  // After the last element _Index already equals Count(), so one more marks the walk as finished.
  _Index = _SortedList->Count() + 1;
  return false;
}

SortedIntList::SortedIntList(int capacity) {
  if (capacity < 0) {
    throw Engine::ArgumentOutOfRangeException("argument out of range, non negative number required");
  }
  _Values.assign(static_cast<std::size_t>(capacity), 0);
}

// Returns the index of the value, or the complement of its insertion point, which is always
// negative. In {10, 20, 30}, searching 25 ends with lo = 2 and returns ~2 = -3; Add turns that
// back into 2.
int SortedIntList::BinarySearch(int value) const {
  int lo = 0;
  int hi = _Size - 1;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    const int v = _Values[static_cast<std::size_t>(mid)];
    if (v == value) return mid;
    if (v < value) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return ~lo;
}

void SortedIntList::Add(int value) {
  const int at = BinarySearch(value);
  if (at >= 0) throw Engine::ArgumentException("adding duplicate");
  Insert(~at, value);
}

// Does not check the order: the caller must pass an index that keeps the list sorted, as Add does.
// An index equal to _Size appends.
void SortedIntList::Insert(int index, int value) {
  if (index < 0 || index > _Size) throw Engine::ArgumentOutOfRangeException("index is out of range");
  if (_Size == Capacity()) SetCapacity(std::max(Grown(Capacity()), _Size + 1));
  auto first = _Values.begin() + index;
  // Moves from the back because source and target overlap; a forward move would overwrite elements
  // not yet shifted.
  std::move_backward(first, _Values.begin() + _Size, _Values.begin() + _Size + 1);
  *first = value;
  ++_Size;
}

void SortedIntList::AddRange(std::span<const int> values) {
  // Reserves room for the whole batch up front, so the loop does not reallocate. The input need
  // not be sorted, but a duplicate throws and leaves the values before it in the list.
  SetCapacity(std::max(Grown(Capacity()), _Size + static_cast<int>(values.size())));
  for (int v : values) Add(v);
}

int SortedIntList::IndexOf(int value) const {
  const int at = BinarySearch(value);
  return at >= 0 ? at : -1;
}

bool SortedIntList::Remove(int value) {
  const int at = IndexOf(value);
  if (at < 0) return false;
  RemoveAt(at);
  return true;
}

void SortedIntList::RemoveAt(int index) {
  if (index < 0 || index >= _Size) throw Engine::ArgumentOutOfRangeException("index is out of range");
  std::move(_Values.begin() + index + 1, _Values.begin() + _Size, _Values.begin() + index);
  --_Size;
  _Values[static_cast<std::size_t>(_Size)] = 0;
}

int SortedIntList::GetByIndex(int index) const {
  if (index < 0 || index >= _Size) throw Engine::ArgumentOutOfRangeException("index is out of range");
  return _Values[static_cast<std::size_t>(index)];
}

void SortedIntList::Clear() {
  std::fill(_Values.begin(), _Values.begin() + _Size, 0);
  _Size = 0;
}

void SortedIntList::SetCapacity(int capacity) {
  if (capacity == Capacity()) return;
  // Shrinking below the count would cut off stored values, so it throws instead.
  if (capacity < _Size) throw Engine::ArgumentOutOfRangeException("capacity can not be smaller that count");
  if (capacity < 1) {
    _Values.clear();
    _Values.shrink_to_fit();
    return;
  }
  std::vector<int> grown(static_cast<std::size_t>(capacity), 0);
  std::copy(_Values.begin(), _Values.begin() + _Size, grown.begin());
  _Values = std::move(grown);
}

void SortedIntList::EnsureCapacity(int min) { SetCapacity(std::max(min, Grown(Capacity()))); }

void SortedIntList::TrimExcess() {
  // Trims only when under about 90 percent is used: with capacity 10, a count of 9 stays and a
  // count of 8 shrinks the buffer to 8.
  if (_Size < static_cast<int>(Capacity() * 0.9)) SetCapacity(_Size);
}

void SortedIntList::CopyTo(std::span<int> array, int arrayIndex) const {
  if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) + static_cast<std::size_t>(_Size) > array.size()) {
    throw Engine::ArgumentException("Destination array is not long enough");
  }
  std::copy(_Values.begin(), _Values.begin() + _Size, array.begin() + arrayIndex);
}

// Copies only the used part, leaving out the spare slots.
std::vector<int> SortedIntList::ToArray() const { return {_Values.begin(), _Values.begin() + _Size}; }

}  // namespace Tarvo::Framework
