// 200 agents, each a tree of three states of 14 nodes (concurrent
// selectors, sequences, decorators sharing one counter key, actions of 0.5 to 2 s),
// updated every frame at 60 frames a second with their passes staggered over the
// 0.2 s interval. BM_AgentsFrame is one frame of all of them; BM_AllAgentsPass is a
// frame in which every agent makes a full pass. "allocs" is per frame, warm.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "bench/gamekit/GamekitBench.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "gamekit/ai/BehaviorTree.h"
#include "gamekit/ai/Decorators.h"
#include "gamekit/ai/Leaves.h"

namespace {

using namespace Tarvo::Framework::AI;

constexpr int kAgents = 200;

using Bench::FreshCore;
using Bench::RunFrame;

// An action that runs for `seconds` of game time from its start, then succeeds.
std::shared_ptr<Action> Timed(const std::string& name, float seconds) {
  auto started = std::make_shared<float>(0.0f);
  return std::make_shared<Action>(name, [started, seconds](Behavior*, bool begin, const BehaviorParameterCollection*) {
    const float now = Engine::Time::time();
    if (begin) *started = now;
    return now - *started < seconds ? BehaviorResult::Running : BehaviorResult::Success;
  });
}

class AgentTree : public BehaviorTree {
 public:
  AgentTree(int seed, std::shared_ptr<AccessKey> key) : _seed(seed), _key(std::move(key)) {}
  std::string Name() const override { return "agent"; }
  std::string DefaultState() const override { return "s0"; }

 protected:
  std::vector<std::shared_ptr<BehaviorTreeState>> CreateTree() override {
    std::vector<std::shared_ptr<BehaviorTreeState>> states;
    for (int s = 0; s < 3; ++s) {
      auto state = std::make_shared<BehaviorTreeState>("s" + std::to_string(s), 0.0f);
      auto all = std::make_shared<ConcurrentSelector>("all");
      all->Add(std::make_shared<Condition>("awake", [](Behavior*, const BehaviorParameterCollection*) { return true; }));
      for (int branch = 0; branch < 2; ++branch) {
        auto seq = std::make_shared<SequenceSelector>("seq");
        seq->Add(Timed("walk", 0.5f + static_cast<float>((_seed + branch) % 4) * 0.5f));
        auto door = std::make_shared<AccessLimitDecorator>("door", ConditionHandler{}, _key);
        door->SetChild(Timed("look", 1.0f));
        seq->Add(door);
        seq->Add(Timed("wait", 0.5f));
        all->Add(seq);
      }
      auto leave = std::make_shared<Decorator>("leave", [this](Behavior*, const BehaviorParameterCollection*) {
        return ++_passes % 25 == 0;
      });
      leave->SetChild(std::make_shared<Tarvo::Framework::AI::ChangeState>("next", "s" + std::to_string((s + 1) % 3)));
      all->Add(leave);
      state->Add(all);
      states.push_back(state);
    }
    return states;
  }

 private:
  int _seed;
  int _passes = 0;
  std::shared_ptr<AccessKey> _key;
};

std::vector<std::shared_ptr<AgentTree>> MakeAgents() {
  auto key = std::make_shared<CounterLimitAccessKey>("shared", 20);
  std::vector<std::shared_ptr<AgentTree>> agents;
  for (int i = 0; i < kAgents; ++i) agents.push_back(BehaviorTree::Create<AgentTree>(i, key));
  // Staggered: agent i starts in frame i % 12, so about 17 pass in each frame.
  for (int frame = 0; frame < 12; ++frame) {
    for (int i = frame; i < kAgents; i += 12) agents[static_cast<size_t>(i)]->Update();
    RunFrame();
  }
  // Warm: every list reached its size.
  for (int frame = 0; frame < 3000; ++frame) {
    for (auto& a : agents) a->Update();
    RunFrame();
  }
  return agents;
}

// Allocations of the engine's own frame step, kept out of the trees' figure.
long long gEngineAllocs = 0;

void RunFrameCounted() {
  const long long before = Bench::Allocations();
  RunFrame();
  gEngineAllocs += Bench::Allocations() - before;
}

void Report(benchmark::State& state, long long before) {
  const long long allocs = Bench::Allocations() - before - gEngineAllocs;
  gEngineAllocs = 0;
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}

void BM_AgentsFrame(benchmark::State& state) {
  FreshCore();
  auto agents = MakeAgents();
  const long long before = Bench::Allocations();
  for (auto _ : state) {
    for (auto& a : agents) a->Update();
    state.PauseTiming();
    RunFrameCounted();
    state.ResumeTiming();
  }
  Report(state, before);
}
BENCHMARK(BM_AgentsFrame)->Unit(benchmark::kMicrosecond);

void BM_AllAgentsPass(benchmark::State& state) {
  FreshCore();
  auto agents = MakeAgents();
  const long long before = Bench::Allocations();
  for (auto _ : state) {
    for (auto& a : agents) a->ForceUpdate();
    state.PauseTiming();
    RunFrameCounted();
    state.ResumeTiming();
  }
  Report(state, before);
}
BENCHMARK(BM_AllAgentsPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
