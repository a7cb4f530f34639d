// Routine: a resumable routine as a C++20 coroutine (`Routine Fade() { co_await
// WaitForSeconds(1); }`). Started by Component::StartRoutine, which runs it up to
// its first wait before returning; the component owns it, and it ends for good
// when the component's object is deactivated or destroyed (its frame and locals
// are destroyed; it never resumes). A Routine that is never started is destroyed
// with its value. An exception leaving a routine is logged and ends that routine.
//
// Waits (checked by the frame loop; each resumes at the earliest in the next
// frame, except EndOfFrame and FixedStep, and a finished awaited routine):
//   WaitForSeconds(s)          scaled time; stands still at time scale 0
//   WaitForSecondsRealtime(s)  real time; always moves
//   NextFrame()                the routine phase of the next frame
//   EndOfFrame()               after this frame's draw
//   FixedStep()                after the next fixed step
//   WaitUntil(f) / WaitWhile(f) tested at once, then once a frame
//   co_await handle            until that routine has ended (at once if it has)
//   co_await SubRoutine()      starts it on the same component and waits for it
//   co_await operation         anything with `bool IsDone() const`, or a shared_ptr to it
// A coroutine lambda must not capture: its captures die with the lambda object
// once the call returns. Pass what it needs as parameters (kept in the frame).
#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine {

class Component;
class Routine;

namespace detail {

enum class WaitKind : std::uint8_t { None, NextFrame, EndOfFrame, FixedStep, Seconds, Realtime, Until, While, Routine, Async };

struct RoutineState {
  std::coroutine_handle<> handle;
  Component* owner = nullptr;
  WaitKind wait = WaitKind::None;
  int waitFrame = 0;            // frame in which it suspended
  std::uint64_t waitTick = 0;   // scheduler pass in which it suspended
  double until = 0.0;
  const std::function<bool()>* predicate = nullptr;
  const void* operation = nullptr;
  bool (*operationDone)(const void*) = nullptr;
  std::shared_ptr<RoutineState> awaited;
  RoutineState* waiter = nullptr;
  std::weak_ptr<RoutineState> self;
  int slot = -1;
  bool running = false;
  bool done = false;
  bool stopRequested = false;
};

// Called by the awaiters; defined in Routine.cpp.
void Suspend(RoutineState& state, WaitKind kind);
double ScaledNow();
double RealNow();
std::shared_ptr<RoutineState> StartChild(RoutineState& parent, Routine routine);
void LogRoutineException();

}  // namespace detail

// A weak handle to a started routine; empty when the start was refused.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
  // True once the routine has ended (finished, stopped or never started).
  bool IsDone() const { return !state_ || state_->done; }
  explicit operator bool() const { return state_ != nullptr; }
  const std::shared_ptr<detail::RoutineState>& state() const { return state_; }
  friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.state_ == b.state_; }

 private:
  std::shared_ptr<detail::RoutineState> state_;
};

template <class T>
concept AsyncLike = !std::is_same_v<std::remove_cv_t<T>, RoutineHandle> && requires(const T& op) {
  { op.IsDone() } -> std::convertible_to<bool>;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // Base of the wait types: stores what the routine waits for.
  template <detail::WaitKind Kind>
  struct Wait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle h) const noexcept { detail::Suspend(*h.promise().state, Kind); }
    void await_resume() const noexcept {}
  };

  struct promise_type {
    detail::RoutineState* state = nullptr;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { detail::LogRoutineException(); }

    // Wait structs pass through; other awaitables are adapted below.
    template <class W>
      requires requires(W w, Handle h) { w.await_suspend(h); }
    W&& await_transform(W&& wait) noexcept {
      return std::forward<W>(wait);
    }
    auto await_transform(Routine&& child);
    auto await_transform(const RoutineHandle& handle);
    template <AsyncLike T>
    auto await_transform(T& operation);
    template <AsyncLike T>
    auto await_transform(const std::shared_ptr<T>& operation);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  bool Valid() const { return static_cast<bool>(handle_); }
  // Hands the coroutine frame to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

struct NextFrame : Routine::Wait<detail::WaitKind::NextFrame> {};
struct EndOfFrame : Routine::Wait<detail::WaitKind::EndOfFrame> {};
struct FixedStep : Routine::Wait<detail::WaitKind::FixedStep> {};

struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    detail::RoutineState& s = *h.promise().state;
    s.until = detail::ScaledNow() + seconds;
    detail::Suspend(s, detail::WaitKind::Seconds);
  }
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    detail::RoutineState& s = *h.promise().state;
    s.until = detail::RealNow() + seconds;
    detail::Suspend(s, detail::WaitKind::Realtime);
  }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  explicit WaitUntil(std::function<bool()> f) : predicate(std::move(f)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return !predicate || predicate(); }
  void await_suspend(Routine::Handle h) const noexcept {
    detail::RoutineState& s = *h.promise().state;
    s.predicate = &predicate;
    detail::Suspend(s, detail::WaitKind::Until);
  }
  void await_resume() const noexcept {}
};

struct WaitWhile {
  explicit WaitWhile(std::function<bool()> f) : predicate(std::move(f)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return !predicate || !predicate(); }
  void await_suspend(Routine::Handle h) const noexcept {
    detail::RoutineState& s = *h.promise().state;
    s.predicate = &predicate;
    detail::Suspend(s, detail::WaitKind::While);
  }
  void await_resume() const noexcept {}
};

namespace detail {

struct RoutineAwaiter {
  std::shared_ptr<RoutineState> target;
  bool await_ready() const noexcept { return !target || target->done; }
  void await_suspend(Routine::Handle h) const noexcept {
    RoutineState& s = *h.promise().state;
    s.awaited = target;
    target->waiter = &s;
    Suspend(s, WaitKind::Routine);
  }
  void await_resume() const noexcept {}
};

struct OperationAwaiter {
  const void* operation;
  bool (*done)(const void*);
  bool await_ready() const { return operation == nullptr || done(operation); }
  void await_suspend(Routine::Handle h) const noexcept {
    RoutineState& s = *h.promise().state;
    s.operation = operation;
    s.operationDone = done;
    Suspend(s, WaitKind::Async);
  }
  void await_resume() const noexcept {}
};

}  // namespace detail

inline auto Routine::promise_type::await_transform(Routine&& child) {
  return detail::RoutineAwaiter{detail::StartChild(*state, std::move(child))};
}

inline auto Routine::promise_type::await_transform(const RoutineHandle& handle) {
  return detail::RoutineAwaiter{handle.state()};
}

template <AsyncLike T>
auto Routine::promise_type::await_transform(T& operation) {
  return detail::OperationAwaiter{&operation, [](const void* p) { return static_cast<bool>(static_cast<const T*>(p)->IsDone()); }};
}

// The shared_ptr is not kept: the caller keeps the operation alive while waiting.
template <AsyncLike T>
auto Routine::promise_type::await_transform(const std::shared_ptr<T>& operation) {
  if (!operation) return detail::OperationAwaiter{nullptr, nullptr};
  return await_transform(*operation);
}

}  // namespace Engine
