#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

struct Listener {
  std::vector<std::string>* trace;
  std::string name;
  void OnValue(int v) { trace->push_back(name + ":" + std::to_string(v)); }
  void Other(int v) { trace->push_back(name + " other:" + std::to_string(v)); }
};

using Trace = std::vector<std::string>;

TEST(EventTest, RemovalByTargetAndMethodAndByToken) {
  Trace trace;
  Listener a{&trace, "a"}, b{&trace, "b"};
  Event<int> e;
  e.Add(&a, &Listener::OnValue);
  e.Add(&b, &Listener::OnValue);
  e.Add(&a, &Listener::Other);
  const auto token = e.Add([&](int v) { trace.push_back("lambda:" + std::to_string(v)); });
  e.Raise(1);
  EXPECT_EQ(trace, (Trace{"a:1", "b:1", "a other:1", "lambda:1"}));

  trace.clear();
  e.Remove(&a, &Listener::OnValue);  // only that pair goes
  e.Remove(token);
  e.Remove(&b, &Listener::Other);    // absent: no-op
  e.Remove(token);                   // twice: no-op
  e.Raise(2);
  EXPECT_EQ(trace, (Trace{"b:2", "a other:2"}));
  EXPECT_EQ(e.Count(), 2);
  e.Clear();
  EXPECT_TRUE(e.Empty());
  e.Raise(3);  // no handlers: nothing
}

TEST(EventTest, DuplicatePairRemovesTheLastAdded) {
  Trace trace;
  Listener a{&trace, "a"};
  Event<int> e;
  e.Add(&a, &Listener::OnValue);
  e.Add([&](int) { trace.push_back("between"); });
  e.Add(&a, &Listener::OnValue);
  e.Remove(&a, &Listener::OnValue);
  e.Raise(7);
  EXPECT_EQ(trace, (Trace{"a:7", "between"}));
}

TEST(EventTest, AddingAndRemovingDuringARaiseTakesEffectNextRaise) {
  Trace trace;
  Event<int> e;
  Event<int>::Token second = 0;
  e.Add([&](int v) {
    trace.push_back("first:" + std::to_string(v));
    e.Remove(second);
    e.Add([&](int w) { trace.push_back("added:" + std::to_string(w)); });
  });
  second = e.Add([&](int v) { trace.push_back("second:" + std::to_string(v)); });
  e.Raise(1);
  EXPECT_EQ(trace, (Trace{"first:1", "second:1"}));
  trace.clear();
  e.Raise(2);
  EXPECT_EQ(trace, (Trace{"first:2", "added:2"}));
}

TEST(EventTest, HandlerRemovingItselfDuringRaise) {
  Trace trace;
  Event<> e;
  Event<>::Token self = 0;
  self = e.Add([&] {
    trace.push_back("once");
    e.Remove(self);
  });
  e.Raise();
  e.Raise();
  EXPECT_EQ(trace, Trace{"once"});
}

struct Derived : Listener {};

TEST(EventTest, MethodOfABaseClass) {
  Trace trace;
  Derived d;
  d.trace = &trace;
  d.name = "d";
  Event<int> e;
  e.Add(&d, &Listener::OnValue);
  e.Raise(1);
  e.Remove(&d, &Listener::OnValue);
  e.Raise(2);
  EXPECT_EQ(trace, Trace{"d:1"});
}

TEST(EventTest, ThrowingHandlerStopsTheRaise) {
  Trace trace;
  Event<> e;
  e.Add([&] { throw std::runtime_error("stop"); });
  e.Add([&] { trace.push_back("later"); });
  EXPECT_THROW(e.Raise(), std::runtime_error);
  EXPECT_TRUE(trace.empty());
}

// Copies take the handlers the source holds then and go their own way; empty and
// emptied events copy, clear and fill again any number of times.
TEST(EventTest, CopiesAndEmptiedEventsStaySound) {
  Trace trace;
  Event<int> empty;
  Event<int> copy(empty);
  copy = empty;
  copy.Clear();
  for (int i = 0; i < 70000; ++i) copy.Raise(i);  // more raises than any in-flight count could hold
  EXPECT_TRUE(copy.Empty());

  Event<int> source;
  source.Add([&](int v) { trace.push_back("s" + std::to_string(v)); });
  Event<int> taken(source);
  source.Add([&](int v) { trace.push_back("later" + std::to_string(v)); });
  taken.Raise(1);
  EXPECT_EQ(trace, Trace{"s1"});
  taken = empty;
  EXPECT_TRUE(taken.Empty());
  for (int round = 0; round < 3; ++round) {
    const auto token = taken.Add([&](int v) { trace.push_back("t" + std::to_string(v)); });
    taken.Remove(token);
    taken.Clear();
  }
  taken.Add([&](int v) { trace.push_back("t" + std::to_string(v)); });
  trace.clear();
  taken.Raise(2);
  source.Raise(3);
  EXPECT_EQ(trace, (Trace{"t2", "s3", "later3"}));
}

TEST(EventTest, ArgumentsPassedByReference) {
  Event<const std::string&, int&> e;
  e.Add([](const std::string& s, int& n) { n += static_cast<int>(s.size()); });
  int total = 1;
  e.Raise("abc", total);
  EXPECT_EQ(total, 4);
}

}  // namespace
}  // namespace Engine
