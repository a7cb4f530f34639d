// ArrayUtil: arrays (std::vector) used as small growable lists, sorting with a
// comparer, shuffling, and the '|'-separated text form of string arrays.
// Not-found answers -1 or T{}; caller errors throw the engine's exceptions
// ("Comparer is null"); an index outside the array throws ArgumentOutOfRangeException.
// The '|' form escapes nothing: an element holding '|' does not round-trip.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Exceptions.h"

namespace Tarvo::Framework {

class ArrayUtil {
 public:
  template <class T>
  using Comparer = std::function<int(const T&, const T&)>;

  template <class T>
  static void Add(std::vector<T>& array, T item) {
    std::vector<T> grown;
    grown.reserve(array.size() + 1);
    grown.insert(grown.end(), array.begin(), array.end());
    grown.push_back(std::move(item));
    array = std::move(grown);
  }
  template <class T>
  static void AddRange(std::vector<T>& array, const std::vector<T>& items) {
    std::vector<T> grown(array);
    grown.insert(grown.end(), items.begin(), items.end());
    array = std::move(grown);
  }
  template <class T>
  static void Insert(std::vector<T>& array, int index, T item) {
    if (index < 0 || static_cast<std::size_t>(index) > array.size()) {
      throw Engine::ArgumentOutOfRangeException("Index was outside the bounds of the array.");
    }
    std::vector<T> grown(array);
    grown.insert(grown.begin() + index, std::move(item));
    array = std::move(grown);
  }
  template <class T>
  static void Remove(std::vector<T>& array, const T& item) {
    std::vector<T> shrunk(array);
    auto it = std::find(shrunk.begin(), shrunk.end(), item);
    if (it != shrunk.end()) shrunk.erase(it);
    array = std::move(shrunk);
  }
  template <class T>
  static void RemoveAt(std::vector<T>& array, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= array.size()) {
      throw Engine::ArgumentOutOfRangeException("Index was outside the bounds of the array.");
    }
    std::vector<T> shrunk(array);
    shrunk.erase(shrunk.begin() + index);
    array = std::move(shrunk);
  }
  template <class T>
  static void Clear(std::vector<T>& array) {
    std::fill(array.begin(), array.end(), T{});
    array = std::vector<T>();
  }

  template <class T>
  static bool ArrayEquals(const std::vector<T>& lhs, const std::vector<T>& rhs) {
    return lhs.size() == rhs.size() && std::equal(lhs.begin(), lhs.end(), rhs.begin());
  }
  template <class T>
  static bool Contains(const std::vector<T>& array, const T& item) {
    return IndexOf(array, item) >= 0;
  }
  template <class T>
  static int IndexOf(const std::vector<T>& array, const T& value) {
    for (std::size_t i = 0; i < array.size(); ++i) {
      if (array[i] == value) return static_cast<int>(i);
    }
    return -1;
  }
  template <class T>
  static int LastIndexOf(const std::vector<T>& array, const T& value) {
    for (std::size_t i = array.size(); i-- > 0;) {
      if (array[i] == value) return static_cast<int>(i);
    }
    return -1;
  }
  template <class T, class Pred>
  static T Find(const std::vector<T>& array, Pred match) {
    for (const T& item : array) {
      if (match(item)) return item;
    }
    return T{};
  }
  template <class T, class Pred>
  static std::vector<T> FindAll(const std::vector<T>& array, Pred match) {
    std::vector<T> out;
    for (const T& item : array) {
      if (match(item)) out.push_back(item);
    }
    return out;
  }
  template <class T, class Pred>
  static int FindIndex(const std::vector<T>& array, Pred match) {
    for (std::size_t i = 0; i < array.size(); ++i) {
      if (match(array[i])) return static_cast<int>(i);
    }
    return -1;
  }

  // Fisher-Yates from the end, drawing from the engine's random source.
  template <class T>
  static void Shuffle(std::vector<T>& array) {
    for (std::size_t n = array.size(); n >= 2; --n) {
      const std::size_t j = static_cast<std::size_t>(DrawIndex(static_cast<int>(n)));
      std::swap(array[n - 1], array[j]);
    }
  }

  template <class T>
  static void QuickSort(std::vector<T>& array, const Comparer<T>& comparer) {
    if (!comparer) throw Engine::ArgumentNullException("Comparer is null");
    if (array.size() < 2) return;
    QuickSort(array, 0, static_cast<int>(array.size()) - 1, comparer);
  }
  // Each range is partitioned exactly as a left-then-right recursion would; only
  // the smaller side recurses, so an already sorted array cannot exhaust the stack.
  template <class T>
  static void QuickSort(std::vector<T>& array, int left, int right, const Comparer<T>& comparer) {
    while (left < right) {
      const int p = QuickSortPartition2(array, left, right, comparer);
      if (p - left < right - p) {
        QuickSort(array, left, p - 1, comparer);
        left = p + 1;
      } else {
        QuickSort(array, p + 1, right, comparer);
        right = p - 1;
      }
    }
  }
  // Hoare-style partition with a hole at the pivot (the element at left);
  // elements equal to the pivot stop both scans.
  template <class T>
  static int QuickSortPartition2(std::vector<T>& array, int left, int right, const Comparer<T>& comparer) {
    auto at = [&](int i) -> T& { return array[static_cast<std::size_t>(i)]; };
    T pivot = std::move(at(left));
    while (left < right) {
      while (left < right && comparer(at(right), pivot) > 0) --right;
      if (left < right) {
        at(left) = std::move(at(right));
        ++left;
      }
      while (left < right && comparer(at(left), pivot) < 0) ++left;
      if (left >= right) {
        at(right) = std::move(pivot);
        return right;
      }
      at(right) = std::move(at(left));
      --right;
    }
    at(left) = std::move(pivot);
    return left;
  }

  static std::string Serialize(const std::vector<std::string>& strings);
  static std::vector<std::string> Deserialize(std::string_view str);

  template <class T>
  static bool IsNullOrEmpty(const std::vector<T>* arr) {
    return arr == nullptr || arr->empty();
  }
  template <class T>
  static bool IsNullOrEmpty(const std::vector<T>& arr) {
    return arr.empty();
  }
  template <class T>
  static void Reverse(std::vector<T>& arr) {
    std::reverse(arr.begin(), arr.end());
  }
  // Reverses the text's UTF-16 units, keeping each surrogate pair (one
  // character) in its own order so that the result is still valid text.
  static std::string Reverse(std::string_view s);

 private:
  static int DrawIndex(int maxExclusive);
};

}  // namespace Tarvo::Framework
