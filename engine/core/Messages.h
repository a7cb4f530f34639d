// Named messages: a per-class registry of handlers by name, called by
// SceneObject::SendMessage on every component of the object whose class (or a base
// of it) registered the name. A message that no component of the object receives
// logs an error (unless sent with DontRequireReceiver); an argument of the wrong
// type is refused with an error before any handler runs, so a refused message
// changes nothing. Registrations live for the process.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <type_traits>

namespace Engine {

class Component;
class SceneObject;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };
// What a send would do, asked beforehand (nothing runs, nothing is logged).
enum class MessageProbe { Accepted, NoReceiver, WrongArgument };

class Messages {
 public:
  template <class T>
  static void Register(std::string name, void (T::*method)()) {
    static_assert(std::is_base_of_v<Component, T>, "messages go to components");
    Add(std::move(name), &Cast<T>, nullptr, [method](Component& c, const std::any&) { (static_cast<T&>(c).*method)(); });
  }

  template <class T, class A>
  static void Register(std::string name, void (T::*method)(A)) {
    static_assert(std::is_base_of_v<Component, T>, "messages go to components");
    using Arg = std::remove_cvref_t<A>;
    Add(std::move(name), &Cast<T>, &typeid(Arg),
        [method](Component& c, const std::any& arg) { (static_cast<T&>(c).*method)(*std::any_cast<Arg>(&arg)); });
  }

  // Returns true when at least one handler ran.
  static bool Send(SceneObject& target, std::string_view name, const std::any& arg, SendMessageOptions options);
  static MessageProbe Probe(SceneObject& target, std::string_view name, const std::any& arg);

 private:
  using Invoke = std::function<void(Component&, const std::any&)>;
  template <class T>
  static bool Cast(Component& c) {
    return dynamic_cast<T*>(&c) != nullptr;
  }
  static void Add(std::string name, bool (*accepts)(Component&), const std::type_info* argType, Invoke invoke);
};

}  // namespace Engine
