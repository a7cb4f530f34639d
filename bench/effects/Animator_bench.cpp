// Animator-driven characters at scale: 100 animator managers (4 layers, 10 state
// groups, 20 parameters rewritten unchanged every frame) over their fixed and
// frame steps, and the replay of an animator track of 100 keys on a 20-bone
// character. Each reports allocations and animator writes per iteration.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "effects/AnimatorManager.h"
#include "effects/sequence/AnimatorTrack.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {

using P = Engine::AnimatorControllerParameterType;
namespace Seq = Tarvo::Framework::Sequence;

std::shared_ptr<Engine::ManualClock> Fresh() {
  Engine::ResetCoreForTests();
  auto clock = std::make_shared<Engine::ManualClock>();
  Engine::Time::SetClock(clock);
  return clock;
}

std::shared_ptr<Engine::AnimatorController> FourLayers() {
  auto c = std::make_shared<Engine::AnimatorController>();
  for (int i = 0; i < 7; ++i) c->AddParameter("b" + std::to_string(i), P::Bool);
  for (int i = 0; i < 7; ++i) c->AddParameter("i" + std::to_string(i), P::Int);
  for (int i = 0; i < 6; ++i) c->AddParameter("f" + std::to_string(i), P::Float);
  for (int l = 0; l < 4; ++l) {
    const int layer = c->AddLayer("L" + std::to_string(l));
    for (int s = 0; s < 6; ++s) c->AddState(layer, "S" + std::to_string(s));
  }
  return c;
}

// 20 parameters and 10 groups; every step writes all parameters with the values they hold.
class Character : public Tarvo::Framework::AnimatorManager {
 public:
  std::vector<std::shared_ptr<BooleanParameter>> bools;
  std::vector<std::shared_ptr<IntegerParameter>> ints;
  std::vector<std::shared_ptr<FloatParameter>> floats;

 protected:
  void CreateParameters() override {
    for (int i = 0; i < 7; ++i) bools.push_back(CreateBooleanParameter("b" + std::to_string(i)));
    for (int i = 0; i < 7; ++i) ints.push_back(CreateIntegerParameter("i" + std::to_string(i)));
    for (int i = 0; i < 6; ++i) floats.push_back(CreateFloatParameter("f" + std::to_string(i)));
  }
  void CreateStates() override {
    for (int g = 0; g < 10; ++g) {
      auto group = CreateStateGroup("G" + std::to_string(g), g % 4);
      group->AddState("S" + std::to_string(g % 6));
      group->AddState("S" + std::to_string((g + 1) % 6));
    }
  }
  void Update() override {
    AnimatorManager::Update();
    for (auto& b : bools) b->SetValue(true);
    for (auto& i : ints) i->SetValue(3);
    for (auto& f : floats) f->SetValue(0.5f);
  }
};

void BM_AnimatorManagers(benchmark::State& state) {
  auto clock = Fresh();
  auto controller = FourLayers();
  std::vector<Engine::Animator*> animators;
  for (int c = 0; c < 100; ++c) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("character");
    o.SetActive(false);
    auto& a = o.AddComponent<Engine::Animator>();
    a.SetController(controller);
    a.SetAutoUpdate(false);
    o.AddComponent<Character>();
    o.SetActive(true);
    animators.push_back(&a);
  }
  const double dt = Engine::Time::fixedDeltaTime();  // one fixed step a frame
  for (int i = 0; i < 10; ++i) {
    clock->Advance(dt);
    Engine::Frame();
  }
  auto writes = [&] {
    std::int64_t n = 0;
    for (auto* a : animators) n += a->writeCount();
    return n;
  };
  const auto allocations = Bench::Allocations();
  const auto written = writes();
  std::int64_t frames = 0;
  for (auto _ : state) {
    clock->Advance(dt);
    Engine::Frame();
    ++frames;
  }
  const double perFrame = static_cast<double>(writes() - written) / static_cast<double>(frames);
  state.counters["allocs/frame"] = static_cast<double>(Bench::Allocations() - allocations) / static_cast<double>(frames);
  state.counters["float writes/frame"] = perFrame;
  state.counters["bool+int writes/frame"] = perFrame - 100.0 * 6.0;
  Fresh();
}
BENCHMARK(BM_AnimatorManagers)->Unit(benchmark::kMicrosecond);

std::shared_ptr<Engine::AnimationClip> Bones(float phase) {
  auto clip = std::make_shared<Engine::AnimationClip>();
  std::string path;
  for (int b = 0; b < 20; ++b) {
    path += (b == 0 ? "" : "/") + std::string("b") + std::to_string(b);
    Engine::AnimationCurve c;
    for (int k = 0; k < 4; ++k) c.AddKey(k * 0.33f, phase + static_cast<float>(k * b % 5));
    clip->SetCurve(path, Engine::AnimationChannel::RotationX, c);
  }
  clip->SetWrapMode(Engine::WrapMode::Loop);
  return clip;
}

void BM_AnimatorTrackSeek(benchmark::State& state) {
  Fresh();
  auto controller = std::make_shared<Engine::AnimatorController>();
  controller->AddParameter("Speed", P::Float);
  controller->AddParameter("Armed", P::Bool);
  const int base = controller->AddLayer("Base");
  controller->AddState(base, "Idle", Bones(0));
  controller->AddState(base, "Walk", Bones(1));
  controller->AddTransition(base, 0, 1, 0.3f).conditions.push_back({"Speed", Engine::AnimatorConditionMode::Greater, 0.5f});
  controller->AddTransition(base, 1, 0, 0.3f).conditions.push_back({"Speed", Engine::AnimatorConditionMode::Less, 0.5f});
  Engine::SceneObject& hero = *Engine::SceneObject::Create("hero");
  Engine::SceneObject* parent = &hero;
  for (int b = 0; b < 20; ++b) parent = Engine::SceneObject::Create("b" + std::to_string(b), parent).Get();
  auto& animator = hero.AddComponent<Engine::Animator>();
  animator.SetController(controller);
  animator.SetAutoUpdate(false);

  Engine::SceneObject& o = *Engine::SceneObject::Create("track");
  o.SetActive(false);
  auto& track = o.AddComponent<Seq::AnimatorTrack>();
  track._Animator = &animator;
  track._Parameters = {{"Speed", P::Float}, {"Armed", P::Bool}};
  for (int k = 0; k < 100; ++k) {
    std::shared_ptr<Seq::EventOrientedKey> key;
    if (k % 3 == 0) {
      auto f = std::make_shared<Seq::FloatAnimatorKey>();
      f->_ParameterName = "Speed";
      f->_Value = (k / 3) % 2 == 0 ? 1.0f : 0.0f;
      f->SetDuration(0.2f);
      key = f;
    } else if (k % 3 == 1) {
      auto b = std::make_shared<Seq::BooleanAnimatorKey>();
      b->_ParameterName = "Armed";
      b->_Value = k % 2 == 0;
      key = b;
    } else {
      auto c = std::make_shared<Seq::CrossFadeAnimatorKey>();
      c->_StateName = (k / 3) % 2 == 0 ? "Walk" : "Idle";
      key = c;
    }
    key->SetFireTime(k * 0.1f);
    track.Keys.push_back(key);
  }
  o.SetActive(true);
  const auto allocations = Bench::Allocations();
  std::int64_t seeks = 0;
  for (auto _ : state) {
    track.Seek(10.05f);  // every key replayed
    ++seeks;
  }
  state.counters["allocs/seek"] = static_cast<double>(Bench::Allocations() - allocations) / static_cast<double>(seeks);
  Fresh();
}
BENCHMARK(BM_AnimatorTrackSeek)->Unit(benchmark::kMicrosecond);

}  // namespace
