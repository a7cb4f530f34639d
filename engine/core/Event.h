// Event<Args...>: a multicast delegate. Handlers are called in the order they were
// added. Add by (target, member function) or by a callable, which returns a token
// for Remove. Raise works on a snapshot of the list, so a handler may add or
// remove handlers during a raise; the change takes effect from the next raise.
// A handler that throws stops the raise and the exception reaches the raiser.
// Threads: Add, Remove, Clear and Count are safe from any thread. The list is an
// immutable snapshot; a change builds a new list and swaps it in by
// compare-and-swap, retrying when another thread changed it meanwhile, so no
// change is lost and a raise always sees a whole list. Raising takes no mutex and
// allocates nothing: it loads the snapshot once and calls through it. Raise is
// for the owner's thread; a handler runs on the thread that raises.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/SnapshotCell.h"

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

  Event() = default;
  // A copy starts with the handlers the source holds at that moment.
  Event(const Event& other) { CopyFrom(other); }
  Event& operator=(const Event& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  ~Event() = default;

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
    Append(entry);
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
    Append(entry);
    return token;
  }

  void Remove(Token token) {
    if (token == 0) return;
    RemoveLastIf([&](const Entry& e) { return e.token == token; });
  }

  void Raise(Args... args) const {
    const typename Cell::Handle snapshot = list_.Load();
    if (!snapshot) return;
    for (const Entry& entry : *snapshot) entry.handler(args...);
  }

  int Count() const {
    const typename Cell::Handle snapshot = list_.Load();
    return snapshot ? static_cast<int>(snapshot->size()) : 0;
  }
  bool Empty() const { return Count() == 0; }
  void Clear() {
    list_.Replace([](const List* current) -> Change { return current ? Change(std::optional<List>()) : Change(); });
  }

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

  using Cell = SnapshotCell<List>;
  // What a change answers: nothing (keep), an empty list slot (none left), or a list.
  using Change = std::optional<std::optional<List>>;

  static Token NextToken() {
    static std::atomic<Token> next{0};
    return next.fetch_add(1, std::memory_order_relaxed) + 1;
  }

  void CopyFrom(const Event& other) {
    const typename Cell::Handle source = other.list_.Load();
    std::optional<List> copy;
    if (source) copy = *source;
    list_.Replace([&](const List*) -> Change { return Change(copy); });
  }

  void Append(const Entry& entry) {
    list_.Replace([&](const List* current) -> Change {
      List list = current ? *current : List();
      list.push_back(entry);
      return Change(std::move(list));
    });
  }

  template <class Pred>
  void RemoveLastIf(Pred pred) {
    list_.Replace([&](const List* current) -> Change {
      if (current == nullptr) return Change();
      for (auto i = current->size(); i-- > 0;) {
        if (!pred((*current)[i])) continue;
        if (current->size() == 1) return Change(std::optional<List>());
        List list = *current;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return Change(std::move(list));
      }
      return Change();
    });
  }

  Cell list_;
};

}  // namespace Engine
