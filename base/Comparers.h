// Comparers for sorting actors and scene objects: IDistanceComparer orders by the
// items' float Distance (NaN first, NaN equal to NaN), ObjectNameComparer by
// name. Descending swaps the two items before comparing. Items may be values,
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
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  bool operator()(const T& x, const T& y) const { return Compare(x, y) < 0; }

 private:
  bool _Descending = false;
};

}  // namespace Tarvo::Framework
