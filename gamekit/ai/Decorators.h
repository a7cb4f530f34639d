// Decorator: one child run when its handler agrees (or while the child is under
// way), optionally never failing. AccessLimitDecorator runs its child only while it
// holds a shared AccessKey: a counter of concurrent holders or a time gate that
// grants once per interval. Keys are shared between decorators through shared_ptr.
#pragma once

#include <memory>
#include <string>

#include "base/values/TimeWatch.h"
#include "gamekit/ai/Behavior.h"

namespace Tarvo::Framework::AI {

class Decorator : public Behavior {
 public:
  Decorator(std::string name, ConditionHandler handler = {});

  ConditionHandler Handler;
  bool NeverFail = false;
  const std::shared_ptr<BehaviorContainer>& Child() const { return _Child; }

  virtual AI::DecoratorType DecoratorType() const { return AI::DecoratorType::Default; }
  // A null child is ignored.
  virtual void SetChild(std::shared_ptr<Behavior> child, ParameterSet parameters = nullptr);
  void ResetBehavior(BehaviorTreeStatus& status) override;

 protected:
  BehaviorResult Behave(BehaviorTreeStatus& status) override;
  virtual BehaviorResult TraceChild(BehaviorTreeStatus& status);

 private:
  std::shared_ptr<BehaviorContainer> _Child;
};

class AccessKey {
 public:
  virtual ~AccessKey() = default;
  const std::string& Key() const { return _Key; }
  virtual AccessKeyType Type() const = 0;
  virtual bool Lock() = 0;
  virtual void Unlock() = 0;

 protected:
  // Throws ArgumentException "you must provide valid key" for an empty key.
  explicit AccessKey(std::string key);

 private:
  std::string _Key;
};

class CounterLimitAccessKey : public AccessKey {
 public:
  // Counts below 1 allow one holder.
  CounterLimitAccessKey(std::string key, int maxAccessCount);
  int MaxAccessCount() const { return _MaxAccessCount; }
  int AccessCount() const { return _AccessCount; }
  AccessKeyType Type() const override { return AccessKeyType::CounterLimit; }
  bool Lock() override;
  void Unlock() override;

 private:
  int _MaxAccessCount;
  int _AccessCount = 0;
};

class TimeLimitAccessKey : public AccessKey {
 public:
  // Intervals below 0.1 s are 0.1 s; the first grant comes one interval after construction.
  TimeLimitAccessKey(std::string key, float timeInterval);
  float TimeInterval() const { return _TimeInterval; }
  AccessKeyType Type() const override { return AccessKeyType::TimeLimit; }
  bool Lock() override;
  void Unlock() override;

 private:
  float _TimeInterval;
  bool _Held = false;
  TimeWatch _Timer;
};

class AccessLimitDecorator : public Decorator {
 public:
  // Throws ArgumentNullException "Accesskey is null." without a key.
  AccessLimitDecorator(std::string name, ConditionHandler handler, std::shared_ptr<AccessKey> accessKey);
  const std::shared_ptr<AI::AccessKey>& AccessKey() const { return _AccessKey; }
  bool HoldsLock() const { return _Locked; }
  AI::DecoratorType DecoratorType() const override { return AI::DecoratorType::AccessLimit; }
  void ResetBehavior(BehaviorTreeStatus& status) override;
  // Gives the key back if held (the tree's owner ends its runs for good).
  void ReleaseLock();

 protected:
  BehaviorResult TraceChild(BehaviorTreeStatus& status) override;

 private:
  std::shared_ptr<AI::AccessKey> _AccessKey;
  bool _Locked = false;
};

}  // namespace Tarvo::Framework::AI
