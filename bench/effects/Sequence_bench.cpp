// The cutscene player and character animation at scale: a Matinee of 100 tracks
// (40 event tracks of 20 keys, 30 discrete, 30 curve tracks writing transforms and
// registered floats) played frame by frame and sought; 50 characters of 20 bones
// cross-fading on one layer. Each reports its allocations per iteration.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "effects/sequence/CurveTracks.h"
#include "effects/sequence/DiscreteTracks.h"
#include "effects/sequence/EventTrack.h"
#include "effects/sequence/Matinee.h"
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/PropertyRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

namespace Seq = Tarvo::Framework::Sequence;

std::shared_ptr<Engine::ManualClock> Fresh() {
  Engine::ResetCoreForTests();
  auto clock = std::make_shared<Engine::ManualClock>();
  Engine::Time::SetClock(clock);
  return clock;
}

class Counter : public Engine::Component {
 public:
  int hits = 0;
  bool on = false;
  float level = 0.0f;
  float Level() const { return level; }
  void SetLevel(float v) { level = v; }
  static void Register() {
    using R = Engine::PropertyRegistry;
    R::RegisterClass<Counter>();
    R::AddField<Counter, bool>("on", &Counter::on);
    R::AddProperty<Counter, float>("Level", &Counter::Level, &Counter::SetLevel);
  }
};

class CountKey : public Seq::EventKey {
 public:
  explicit CountKey(int* hits) : _hits(hits) {}
  void FireEvent() override { ++*_hits; }

 private:
  int* _hits;
};

// EndTime 10, looping; event keys every half second, discrete keys every second,
// curves over the whole timeline.
Seq::Matinee& Cutscene(int* hits) {
  Counter::Register();
  Engine::SceneObject& root = *Engine::SceneObject::Create("cutscene");
  root.SetActive(false);
  auto& m = root.AddComponent<Seq::Matinee>();
  m.EndTime = 10;
  m.Loop = true;
  Counter& target = Engine::SceneObject::Create("target")->AddComponent<Counter>();
  for (int i = 0; i < 40; ++i) {
    auto& t = Engine::SceneObject::Create("event", &root)->AddComponent<Seq::EventTrack>();
    for (int k = 0; k < 20; ++k) {
      auto key = std::make_shared<CountKey>(hits);
      key->SetFireTime(k * 0.5f + i * 0.01f);
      t.Keys.push_back(key);
    }
  }
  for (int i = 0; i < 30; ++i) {
    auto& t = Engine::SceneObject::Create("discrete", &root)->AddComponent<Seq::BooleanTrack>();
    t.Component = &target;
    t.PropertyName = "on";
    for (int k = 0; k < 10; ++k) t.Keys.push_back({static_cast<float>(k), k % 2 == 0});
  }
  for (int i = 0; i < 30; ++i) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("curve", &root);
    if (i % 2 == 0) {
      auto& t = o.AddComponent<Seq::Vector3Track>();
      t.Component = &Engine::SceneObject::Create("mover")->transform();
      t.PropertyName = "localPosition";
      t.CurveX = Engine::AnimationCurve::Linear(0, 0, 10, 5);
      t.CurveY = Engine::AnimationCurve::Linear(0, 1, 10, 2);
    } else {
      auto& t = o.AddComponent<Seq::FloatTrack>();
      t.Component = &target;
      t.PropertyName = "Level";
      t.Curve = Engine::AnimationCurve::Linear(0, 0, 10, 1);
    }
  }
  root.SetActive(true);
  return m;
}

void BM_MatineeFrame(benchmark::State& state) {
  auto clock = Fresh();
  int hits = 0;
  Seq::Matinee& m = Cutscene(&hits);
  m.Play();
  for (int i = 0; i < 700; ++i) {  // more than one loop: every path warmed
    clock->Advance(1.0 / 60.0);
    Engine::Frame();
  }
  const auto before = Bench::Allocations();
  std::int64_t frames = 0;
  for (auto _ : state) {
    clock->Advance(1.0 / 60.0);
    Engine::Frame();
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(Bench::Allocations() - before) / static_cast<double>(frames);
  state.counters["tracks"] = static_cast<double>(m.Tracks().size());
  benchmark::DoNotOptimize(hits);
  Fresh();
}
BENCHMARK(BM_MatineeFrame)->Unit(benchmark::kMicrosecond);

void BM_MatineeSeek(benchmark::State& state) {
  Fresh();
  int hits = 0;
  Seq::Matinee& m = Cutscene(&hits);
  float t = 0.0f;
  const auto before = Bench::Allocations();
  std::int64_t seeks = 0;
  for (auto _ : state) {
    t = t > 9.0f ? 0.37f : t + 1.37f;
    m.Seek(t);
    ++seeks;
  }
  state.counters["allocs/seek"] = static_cast<double>(Bench::Allocations() - before) / static_cast<double>(seeks);
  Fresh();
}
BENCHMARK(BM_MatineeSeek)->Unit(benchmark::kMicrosecond);

// Two clips of 20 bones (position and rotation curves of four keys each).
std::shared_ptr<Engine::AnimationClip> Clip(const std::string& name, float phase) {
  auto clip = std::make_shared<Engine::AnimationClip>(name);
  std::string path;
  for (int b = 0; b < 20; ++b) {
    path += (b == 0 ? "" : "/") + std::string("b") + std::to_string(b);
    Engine::AnimationCurve c;
    for (int k = 0; k < 4; ++k) c.AddKey(k * 0.33f, phase + static_cast<float>(k * b % 7));
    clip->SetCurve(path, Engine::AnimationChannel::PositionY, c);
    clip->SetCurve(path, Engine::AnimationChannel::RotationZ, c);
  }
  clip->SetWrapMode(Engine::WrapMode::Loop);
  return clip;
}

void BM_CrossFadingCharacters(benchmark::State& state) {
  auto clock = Fresh();
  auto walk = Clip("Walk", 0);
  auto run = Clip("Run", 1);
  std::vector<Engine::Animation*> characters;
  for (int c = 0; c < 50; ++c) {
    Engine::SceneObject& root = *Engine::SceneObject::Create("character");
    Engine::SceneObject* parent = &root;
    for (int b = 0; b < 20; ++b) parent = Engine::SceneObject::Create("b" + std::to_string(b), parent).Get();
    auto& anim = root.AddComponent<Engine::Animation>();
    anim.AddClip(walk);
    anim.AddClip(run);
    anim.Play("Walk");
    characters.push_back(&anim);
  }
  std::int64_t frame = 0;
  auto step = [&] {
    // Each character starts a 0.3 s cross-fade every 30 frames, staggered.
    for (std::size_t c = 0; c < characters.size(); ++c) {
      if ((frame + static_cast<std::int64_t>(c)) % 30 == 0) {
        characters[c]->CrossFade((frame / 30) % 2 == 0 ? "Run" : "Walk", 0.3f);
      }
    }
    clock->Advance(1.0 / 60.0);
    Engine::Frame();
    ++frame;
  };
  for (int i = 0; i < 120; ++i) step();
  const auto before = Bench::Allocations();
  std::int64_t frames = 0;
  for (auto _ : state) {
    step();
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(Bench::Allocations() - before) / static_cast<double>(frames);
  Fresh();
}
BENCHMARK(BM_CrossFadingCharacters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
