#include "engine/testing/HostileValues.h"

#include <gtest/gtest.h>

#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/testing/EngineFixture.h"

namespace Engine::Testing {

namespace {
template <class T>
std::vector<Hostile<T>> FloatingValues() {
  using L = std::numeric_limits<T>;
  return {{L::quiet_NaN(), "NaN"}, {L::infinity(), "+inf"}, {-L::infinity(), "-inf"}, {T(0), "0"}, {T(-1), "-1"},
          {L::denorm_min(), "smallest positive"}, {L::max(), "largest"}, {L::lowest(), "lowest"}};
}
template <class T>
std::vector<Hostile<T>> IntegerValues() {
  using L = std::numeric_limits<T>;
  return {{T(0), "0"}, {T(-1), "-1"}, {T(1), "1"}, {L::max(), "largest"}, {L::min(), "lowest"}};
}
}  // namespace

const std::vector<Hostile<float>>& HostileFloats() {
  static const auto values = FloatingValues<float>();
  return values;
}

const std::vector<Hostile<double>>& HostileDoubles() {
  static const auto values = FloatingValues<double>();
  return values;
}

const std::vector<Hostile<int>>& HostileInts() {
  static const auto values = IntegerValues<int>();
  return values;
}

const std::vector<Hostile<std::int64_t>>& HostileInt64s() {
  static const auto values = IntegerValues<std::int64_t>();
  return values;
}

namespace {
// The calling thread's processor time: a frame's own work, whatever else the
// machine runs beside the test (a wall clock would fail a sound frame on a busy
// machine).
std::chrono::nanoseconds ThreadCpuTime() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}
}  // namespace

Watchdog::Watchdog(std::string label, std::chrono::milliseconds limit)
    : label_(std::move(label)), limit_(limit), start_(std::chrono::steady_clock::now()), cpuStart_(ThreadCpuTime()) {
  thread_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    if (done_.wait_for(lock, kHangLimit, [this] { return finished_; })) return;
    std::fprintf(stderr, "watchdog: '%s' has not returned after %lld s\n", label_.c_str(),
                 static_cast<long long>(kHangLimit.count()));
    std::fflush(stderr);
    std::abort();
  });
}

Watchdog::~Watchdog() {
  const auto elapsed = ThreadCpuTime() - cpuStart_;
  {
    std::lock_guard lock(mutex_);
    finished_ = true;
  }
  done_.notify_one();
  thread_.join();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed);
  if (ms > limit_) {
    const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
    ADD_FAILURE() << label_ << " took " << ms.count() << " ms of processor time (" << wall.count()
                  << " ms in all; limit " << limit_.count() << " ms)";
  }
}

void StepWatched(EngineFixture& fixture, const std::string& label, int frames, double dt) {
  for (int i = 0; i < frames; ++i) {
    Watchdog watchdog(label + ", frame " + std::to_string(i + 1));
    fixture.Step(dt);
  }
}

bool IsFinite(const Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool IsFinite(const Transform& t) {
  const auto finite = [](const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
  };
  return IsFinite(t.position()) && IsFinite(t.localPosition()) && IsFinite(t.localScale()) && IsFinite(t.lossyScale()) &&
         finite(t.rotation()) && finite(t.localRotation());
}

namespace {
void ExpectFiniteTree(const SceneObject& o, const std::string& label) {
  EXPECT_TRUE(IsFinite(o.transform())) << label << ": " << o.Name() << " has a transform that is not finite";
  for (int i = 0; i < o.ChildCount(); ++i) {
    if (const SceneObject* child = o.GetChild(i)) ExpectFiniteTree(*child, label);
  }
}
}  // namespace

void RunHostileCase(EngineFixture& fixture, const std::string& label, const std::function<void(SceneObject&)>& build,
                    const HostileCheck& check, int frames, SceneObject* parent) {
  SCOPED_TRACE(label);
  Ref<SceneObject> ref = SceneObject::Create("hostile", parent);
  ref->SetActive(false);
  {
    Watchdog watchdog(label + ", set-up");
    build(*ref);
    ref->SetActive(true);
  }
  StepWatched(fixture, label, frames);
  if (SceneObject* o = ref.Get()) {
    ExpectFiniteTree(*o, label);
    if (check) check(*o, label);
    Destroy(*o);
  }
  fixture.Step(0.0);
}

}  // namespace Engine::Testing
