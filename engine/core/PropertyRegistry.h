// PropertyRegistry: the public properties and fields of component classes, by
// name, so that data (animation tracks) can read and write a member chosen by
// name. A class registers its members once (AddProperty, AddField) and names
// its base (RegisterClass); a lookup on a component searches its run-time class
// first, then the bases, properties before fields: FindProperty answers a
// property only, FindField a field only. nullptr when nothing has that name.
// Every component has the property "enabled", searched after all its classes.
// Values travel as PropertyValue; Set refuses (false, nothing written) a value
// whose type is not the member's, or a read-only property. The registry lives
// for the process; classes register from their constructors (EnsureRegistered).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

enum class PropertyType { Bool, Int, Float, Color, Vector2, Vector3, Vector4, Quaternion, Object };

// In the order of PropertyType.
using PropertyValue = std::variant<bool, int, float, Color, Vector2, Vector3, Vector4, Quaternion, Ref<Object>>;

template <class V>
constexpr PropertyType PropertyTypeOf() {
  if constexpr (std::is_same_v<V, bool>) return PropertyType::Bool;
  else if constexpr (std::is_same_v<V, int>) return PropertyType::Int;
  else if constexpr (std::is_same_v<V, float>) return PropertyType::Float;
  else if constexpr (std::is_same_v<V, Color>) return PropertyType::Color;
  else if constexpr (std::is_same_v<V, Vector2>) return PropertyType::Vector2;
  else if constexpr (std::is_same_v<V, Vector3>) return PropertyType::Vector3;
  else if constexpr (std::is_same_v<V, Vector4>) return PropertyType::Vector4;
  else if constexpr (std::is_same_v<V, Quaternion>) return PropertyType::Quaternion;
  else return PropertyType::Object;
}

inline PropertyType TypeOf(const PropertyValue& v) { return static_cast<PropertyType>(v.index()); }

class PropertyRegistry {
 public:
  struct Member {
    std::string name;
    PropertyType type;
    bool isField = false;
    std::function<PropertyValue(const Component&)> get;
    std::function<void(Component&, const PropertyValue&)> set;  // empty: read-only
    bool writable() const { return static_cast<bool>(set); }
  };

  // Names Base as the class searched after C. Registering C again does nothing.
  template <class C, class Base = void>
  static void RegisterClass() {
    static_assert(std::is_base_of_v<Component, C>, "components only");
    if constexpr (std::is_void_v<Base>) {
      Link(typeid(C), std::type_index(typeid(void)), &IsA<C>);
    } else {
      static_assert(std::is_base_of_v<Base, C>, "Base must be a base of C");
      Link(typeid(C), typeid(Base), &IsA<C>);
    }
  }

  template <class C, class V>
  static void AddProperty(std::string name, V (C::*getter)() const, void (C::*setter)(V) = nullptr) {
    Member m{std::move(name), PropertyTypeOf<V>(), false,
             [getter](const Component& c) { return PropertyValue(Wrap((static_cast<const C&>(c).*getter)())); }, {}};
    if (setter != nullptr) {
      m.set = [setter](Component& c, const PropertyValue& v) { (static_cast<C&>(c).*setter)(Unwrap<V>(v)); };
    }
    Add(typeid(C), std::move(m));
  }
  template <class C, class V>
  static void AddProperty(std::string name, V (C::*getter)() const, void (C::*setter)(const V&)) {
    Member m{std::move(name), PropertyTypeOf<V>(), false,
             [getter](const Component& c) { return PropertyValue(Wrap((static_cast<const C&>(c).*getter)())); },
             [setter](Component& c, const PropertyValue& v) { (static_cast<C&>(c).*setter)(Unwrap<V>(v)); }};
    Add(typeid(C), std::move(m));
  }
  template <class C, class V>
  static void AddField(std::string name, V C::*field) {
    Member m{std::move(name), PropertyTypeOf<V>(), true,
             [field](const Component& c) { return PropertyValue(Wrap(static_cast<const C&>(c).*field)); },
             [field](Component& c, const PropertyValue& v) { static_cast<C&>(c).*field = Unwrap<V>(v); }};
    Add(typeid(C), std::move(m));
  }

  static const Member* FindProperty(const Component& c, std::string_view name);
  static const Member* FindField(const Component& c, std::string_view name);
  // A property first, then a field.
  static const Member* Find(const Component& c, std::string_view name);

  // False, writing nothing, when there is no such member, it is read-only, or
  // the value's type differs from the member's.
  static bool Set(Component& c, std::string_view name, const PropertyValue& value);
  static bool Set(Component& c, const Member& member, const PropertyValue& value);
  static std::optional<PropertyValue> Get(const Component& c, std::string_view name);

 private:
  template <class R>
  struct RefTarget;
  template <class T>
  struct RefTarget<Ref<T>> {
    using type = T;
  };
  template <class C>
  static bool IsA(const Component& c) {
    // Every component is a Component: no cast (an optimised build warns at one).
    if constexpr (std::is_base_of_v<C, Component>) return true;
    else return dynamic_cast<const C*>(&c) != nullptr;
  }
  template <class V>
  static auto Wrap(const V& v) {
    if constexpr (PropertyTypeOf<V>() == PropertyType::Object) return Ref<Object>(v.Get());
    else return v;
  }
  template <class V>
  static V Unwrap(const PropertyValue& v) {
    if constexpr (PropertyTypeOf<V>() == PropertyType::Object) {
      return V(dynamic_cast<typename RefTarget<V>::type*>(std::get<Ref<Object>>(v).Get()));
    } else {
      return std::get<V>(v);
    }
  }
  static void Link(std::type_index type, std::type_index base, bool (*isA)(const Component&));
  static void Add(std::type_index type, Member member);
  static const Member* Search(const Component& c, std::string_view name, bool fields);
};

}  // namespace Engine
