// Comparers for sorting actors and scene objects: IDistanceComparer orders by the
// items' float Distance (NaN first, NaN equal to NaN), ObjectNameComparer by
// name as a person reads it (letters without regard to case first, then lower
// case before upper case: "apple" < "Banana" < "banana"). Descending swaps the
// two items before comparing. Items may be values,
// references or pointers (pointers are dereferenced; the caller keeps them valid).
#pragma once

#include <string>
#include <type_traits>

namespace Tarvo::Framework {

class IDistance {
 public:
  virtual ~IDistance() = default;
  virtual float Distance() const = 0;
  virtual void SetDistance(float distance) = 0;
};

namespace Detail {
template <class T>
const auto& Deref(const T& item) {
  if constexpr (std::is_pointer_v<T>) {
    return *item;
  } else {
    return item;
  }
}

// The platform's float ordering: NaN below every number and equal to NaN.
inline int CompareFloat(float a, float b) {
  if (a < b) return -1;
  if (a > b) return 1;
  if (a == b) return 0;
  const bool aNaN = a != a;
  const bool bNaN = b != b;
  if (aNaN) return bNaN ? 0 : -1;
  return 1;
}
// Text order of the user's culture, as far as names need it: ASCII letters are
// compared without case; only names equal that way are told apart, lower case
// first at the first letter that differs in case, and finally byte by byte.
inline int CompareNames(const std::string& a, const std::string& b) {
  auto fold = [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
  };
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = fold(a[i]), y = fold(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    const bool aLower = a[i] >= 'a' && a[i] <= 'z';
    const bool bLower = b[i] >= 'a' && b[i] <= 'z';
    if (aLower != bLower) return aLower ? -1 : 1;
    return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
  }
  return 0;
}
}  // namespace Detail

template <class T = const IDistance*>
class IDistanceComparer {
 public:
  bool Descending() const { return _Descending; }
  void SetDescending(bool descending) { _Descending = descending; }

  int Compare(const T& x, const T& y) const {
    if (_Descending) return Detail::CompareFloat(Detail::Deref(y).Distance(), Detail::Deref(x).Distance());
    return Detail::CompareFloat(Detail::Deref(x).Distance(), Detail::Deref(y).Distance());
  }
  bool operator()(const T& x, const T& y) const { return Compare(x, y) < 0; }

  // A shared ascending comparer.
  static const IDistanceComparer& Instance() {
    static const IDistanceComparer instance;
    return instance;
  }

 private:
  bool _Descending = false;
};

template <class T>
class ObjectNameComparer {
 public:
  bool Descending() const { return _Descending; }
  void SetDescending(bool descending) { _Descending = descending; }

  int Compare(const T& x, const T& y) const {
    const std::string& a = _Descending ? Detail::Deref(y).Name() : Detail::Deref(x).Name();
    const std::string& b = _Descending ? Detail::Deref(x).Name() : Detail::Deref(y).Name();
    return Detail::CompareNames(a, b);
  }
  bool operator()(const T& x, const T& y) const { return Compare(x, y) < 0; }

 private:
  bool _Descending = false;
};

}  // namespace Tarvo::Framework
