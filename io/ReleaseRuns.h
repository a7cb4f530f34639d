// Counted holds given up in runs: where consecutive holds mostly share one
// target (a loaded tree's elements lie in document order), a run of count holds
// costs one Release(target, count), not count of them. Add takes one hold on
// target; the pending run is given up by Flush, by destruction, or by the next
// Add of another target. Moving hands the pending run over; a moved-from or
// fresh one has none.
#pragma once

#include <utility>

namespace Tarvo::Framework::IO {

template <class T, class Count, auto Release>
class ReleaseRuns {
 public:
  ReleaseRuns() = default;
  ReleaseRuns(ReleaseRuns&& other) noexcept
      : target_(std::exchange(other.target_, nullptr)), count_(std::exchange(other.count_, 0)) {}
  ReleaseRuns& operator=(ReleaseRuns&&) = delete;
  ~ReleaseRuns() { Flush(); }

  void Add(T* target) noexcept {
    if (target != target_) {
      Flush();
      target_ = target;
    }
    ++count_;
  }
  void Flush() noexcept {
    if (target_ != nullptr) Release(target_, count_);
    target_ = nullptr;
    count_ = 0;
  }

 private:
  T* target_ = nullptr;  // not a Ref: count_ holds on it, given up in Flush
  Count count_ = 0;
};

}  // namespace Tarvo::Framework::IO
