// Event<Args...>: a multicast delegate. Handlers are called in the order they were
// added. Add by (target, member function) or by a callable, which returns a token
// for Remove. Raise works on a snapshot of the list, so a handler may add or
// remove handlers during a raise; the change takes effect from the next raise.
// Raising allocates nothing; Add and Remove copy the list. Not thread-safe.
// A handler that throws stops the raise and the exception reaches the raiser.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {

// The empty event-argument base; EventArgs::Empty is the shared empty instance.
class EventArgs {
 public:
  virtual ~EventArgs() = default;
  static const EventArgs Empty;
};
inline const EventArgs EventArgs::Empty{};

template <class... Args>
class Event {
 public:
  using Token = std::uint64_t;
  using Handler = std::function<void(Args...)>;

  // Appends a member-function handler (a method of T or of a base of T); the
  // same pair may be added twice.
  template <class T, class C>
    requires std::is_base_of_v<C, T>
  void Add(T* target, void (C::*method)(Args...)) {
    if (target == nullptr || method == nullptr) return;
    C* self = target;
    Entry entry;
    entry.token = NextToken();
    entry.target = self;
    entry.type = &typeid(C);
    entry.method = KeyOf(method);
    entry.handler = [self, method](Args... args) { (self->*method)(std::forward<Args>(args)...); };
    Append(std::move(entry));
  }

  // Removes the last-added handler with this target and method; absent is a no-op.
  template <class T, class C>
    requires std::is_base_of_v<C, T>
  void Remove(T* target, void (C::*method)(Args...)) {
    const C* self = target;
    const MethodKey key = KeyOf(method);
    RemoveLastIf([&](const Entry& e) { return e.target == self && e.type == &typeid(C) && e.method == key; });
  }

  // Appends a callable; the token removes it. An empty callable is ignored (token 0).
  Token Add(Handler handler) {
    if (!handler) return 0;
    Entry entry;
    entry.token = NextToken();
    entry.handler = std::move(handler);
    const Token token = entry.token;
    Append(std::move(entry));
    return token;
  }

  void Remove(Token token) {
    if (token == 0) return;
    RemoveLastIf([&](const Entry& e) { return e.token == token; });
  }

  void Raise(Args... args) const {
    if (!list_) return;
    const std::shared_ptr<const List> snapshot = list_;
    for (const Entry& entry : *snapshot) entry.handler(args...);
  }

  int Count() const { return list_ ? static_cast<int>(list_->size()) : 0; }
  bool Empty() const { return Count() == 0; }
  void Clear() { list_.reset(); }

 private:
  using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Entry {
    Token token = 0;
    const void* target = nullptr;
    const std::type_info* type = nullptr;
    MethodKey method{};
    Handler handler;
  };
  using List = std::vector<Entry>;

  template <class M>
  static MethodKey KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey), "member function pointer too large");
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  static Token NextToken() {
    static Token next = 0;
    return ++next;
  }

  void Append(Entry entry) {
    auto list = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
    list->push_back(std::move(entry));
    list_ = std::move(list);
  }

  template <class Pred>
  void RemoveLastIf(Pred pred) {
    if (!list_) return;
    for (auto i = list_->size(); i-- > 0;) {
      if (!pred((*list_)[i])) continue;
      auto list = std::make_shared<List>(*list_);
      list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
      if (list->empty()) {
        list_.reset();
      } else {
        list_ = std::move(list);
      }
      return;
    }
  }

  std::shared_ptr<const List> list_;
};

}  // namespace Engine
