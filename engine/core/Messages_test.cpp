#include "engine/core/Messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

std::vector<std::string>* trace = nullptr;

class Counter : public Component {
 public:
  int total = 0;
  void Add(int n) {
    total += n;
    trace->push_back("Counter.Add");
  }
  virtual void Reset() {
    total = 0;
    trace->push_back("Counter.Reset");
  }
};

class LoudCounter : public Counter {
 public:
  void Reset() override {
    Counter::Reset();
    trace->push_back("LoudCounter.Reset");
  }
};

class Labeller : public Component {
 public:
  std::string label;
  void Add(std::string text) {
    label += text;
    trace->push_back("Labeller.Add");
  }
};

const bool registered = [] {
  Messages::Register<Counter>("Add", &Counter::Add);
  Messages::Register<Counter>("Reset", &Counter::Reset);
  Messages::Register<Labeller>("Add", &Labeller::Add);
  return true;
}();

class MessagesTest : public Testing::EngineFixture {
 public:
  std::vector<std::string> calls;
  void SetUp() override {
    EngineFixture::SetUp();
    trace = &calls;
  }
};

TEST_F(MessagesTest, ReachesEveryReceiverOfTheObject) {
  ASSERT_TRUE(registered);
  auto o = SceneObject::Create("o");
  auto& c = o->AddComponent<Counter>();
  EXPECT_TRUE(o->SendMessage("Add", 5));
  EXPECT_EQ(c.total, 5);
  auto& loud = o->AddComponent<LoudCounter>();
  loud.total = 3;
  EXPECT_TRUE(o->SendMessage("Reset"));
  EXPECT_EQ(loud.total, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"Counter.Add", "Counter.Reset", "Counter.Reset", "LoudCounter.Reset"}));
}

TEST_F(MessagesTest, MissingReceiverLogsAnError) {
  auto o = SceneObject::Create("o");
  o->AddComponent<Counter>();
  EXPECT_FALSE(o->SendMessage("Missing", 1));
  EXPECT_EQ(logs.Messages(LogLevel::Error), std::vector<std::string>{"SendMessage Missing has no receiver!"});
  logs.Clear();
  // A known name that no component of this object receives is the same case.
  auto bare = SceneObject::Create("bare");
  EXPECT_FALSE(bare->SendMessage("Add", 1));
  EXPECT_EQ(logs.Messages(LogLevel::Error), std::vector<std::string>{"SendMessage Add has no receiver!"});
  logs.Clear();
  EXPECT_FALSE(o->SendMessage("Missing", 1, SendMessageOptions::DontRequireReceiver));
  EXPECT_EQ(logs.Count(LogLevel::Error), 0);
  EXPECT_EQ(logs.Count(LogLevel::Warning), 0);
}

// A handler that registers messages while a send is under way (lazy
// registration) leaves the receivers still to be called intact.
class Registrar : public Component {
 public:
  int grown = 0;
  void Grow() {
    ++grown;
    for (int i = 0; i < 64; ++i) Messages::Register<Registrar>("Grown" + std::to_string(grown) + "_" + std::to_string(i), &Registrar::Grow);
  }
};

TEST_F(MessagesTest, RegisteringDuringASendIsSafe) {
  Messages::Register<Registrar>("Grow", &Registrar::Grow);
  auto o = SceneObject::Create("o");
  auto& first = o->AddComponent<Registrar>();
  auto& second = o->AddComponent<Registrar>();
  EXPECT_TRUE(o->SendMessage("Grow"));
  EXPECT_EQ(first.grown, 1);
  EXPECT_EQ(second.grown, 1);
}

TEST_F(MessagesTest, WrongArgumentTypeIsRefusedBeforeAnyWrite) {
  auto o = SceneObject::Create("o");
  auto& c = o->AddComponent<Counter>();
  auto& l = o->AddComponent<Labeller>();
  EXPECT_FALSE(o->SendMessage("Add", 5));  // the Labeller wants text
  EXPECT_FALSE(o->SendMessage("Add", 2.5));
  EXPECT_FALSE(o->SendMessage("Add"));
  EXPECT_EQ(c.total, 0);
  EXPECT_EQ(l.label, "");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(logs.Count(LogLevel::Error), 3);
  Destroy(c);
  EXPECT_TRUE(o->SendMessage("Add", "abc"));
  EXPECT_EQ(l.label, "abc");
}

}  // namespace
}  // namespace Engine
