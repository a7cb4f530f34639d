// Subscriptions from other threads while the owner raises. Run under
// ThreadSanitizer too: a list changed in place, or a raise reading a list that a
// subscriber frees, shows up there as a race.
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace Engine {
namespace {

constexpr int kThreads = 4;
constexpr int kKept = 50;     // handlers each thread leaves subscribed
constexpr int kChurn = 400;   // add-then-remove pairs each thread makes

struct Counter {
  std::atomic<int> calls{0};
  void OnValue(int) { calls.fetch_add(1, std::memory_order_relaxed); }
};

TEST(EventThreadsTest, AddAndRemoveFromManyThreadsWhileTheOwnerRaises) {
  Event<int> e;
  std::vector<std::vector<int>> order(kThreads);  // written by one raise after the joins
  std::vector<Counter> churned(kThreads);
  std::atomic<int> running{kThreads};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kChurn; ++i) {
        const auto token = e.Add([&order, t, i](int v) {
          if (v == -1) order[static_cast<size_t>(t)].push_back(1000 + i);  // must never run after removal
        });
        e.Add(&churned[static_cast<size_t>(t)], &Counter::OnValue);
        if (i % (kChurn / kKept) == 0) {
          e.Add([&order, t, i](int v) {
            if (v == -1) order[static_cast<size_t>(t)].push_back(i);
          });
        }
        e.Remove(&churned[static_cast<size_t>(t)], &Counter::OnValue);
        e.Remove(token);
      }
      running.fetch_sub(1);
    });
  }
  int raises = 0;
  while (running.load() > 0) {
    e.Raise(raises++);
  }
  for (std::thread& thread : threads) thread.join();

  // No change was lost: exactly the kept handlers remain, each thread's in the
  // order that thread added them, and every removed one is gone.
  EXPECT_EQ(e.Count(), kThreads * kKept);
  e.Raise(-1);
  std::vector<int> expected;
  for (int i = 0; i < kChurn; i += kChurn / kKept) expected.push_back(i);
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(order[static_cast<size_t>(t)], expected) << "thread " << t;
  EXPECT_GT(raises, 0);

  // Clearing from another thread while the owner raises leaves an empty event.
  std::thread clearer([&] { e.Clear(); });
  for (int i = 0; i < 100; ++i) e.Raise(i);
  clearer.join();
  EXPECT_TRUE(e.Empty());
}

TEST(EventThreadsTest, ARaiseInProgressKeepsItsListWhileAnotherThreadEmptiesIt) {
  Event<> e;
  std::atomic<bool> inside{false};
  std::atomic<bool> removed{false};
  std::vector<std::string> trace;  // only the raising thread writes it
  const auto first = e.Add([&] {
    trace.push_back("first");
    inside.store(true);
    while (!removed.load()) std::this_thread::yield();
  });
  const auto second = e.Add([&] { trace.push_back("second"); });
  std::thread remover([&] {
    while (!inside.load()) std::this_thread::yield();
    e.Remove(first);
    e.Remove(second);
    removed.store(true);
  });
  e.Raise();  // the snapshot it loaded stays alive and whole to its end
  remover.join();
  EXPECT_EQ(trace, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(e.Empty());
  e.Raise();
  EXPECT_EQ(trace.size(), 2u);
}

}  // namespace
}  // namespace Engine
