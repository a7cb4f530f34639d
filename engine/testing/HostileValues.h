// HostileValues: the numbers a save, a server reply or the editor can put into a
// numeric setting (NaN, both infinities, 0, -1, the smallest positive float and the
// type's extremes), and a watchdog for the frames that run on them. A guarded scope
// whose thread spends more processor time than its limit fails the running test
// with its label (processor time, so a busy machine does not fail it); one that
// never ends aborts the process with the label after kHangLimit, so a hang names its
// case instead of ending as a bare time-out. The limit is a sanity bound for a frame,
// not a speed goal: speed is measured in bench/. RunHostileSettings feeds every
// hostile value of a type to a table of component settings, one fresh object each.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace Engine {
class SceneObject;
class Transform;
struct Vector2;
struct Vector3;
}  // namespace Engine

namespace Engine::Testing {

class EngineFixture;

template <class T>
struct Hostile {
  T value;
  const char* name;
};

const std::vector<Hostile<float>>& HostileFloats();
const std::vector<Hostile<double>>& HostileDoubles();
const std::vector<Hostile<int>>& HostileInts();
const std::vector<Hostile<std::int64_t>>& HostileInt64s();

inline constexpr std::chrono::milliseconds kFrameLimit{100};
inline constexpr std::chrono::seconds kHangLimit{20};

class Watchdog {
 public:
  explicit Watchdog(std::string label, std::chrono::milliseconds limit = kFrameLimit);
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  std::string label_;
  std::chrono::milliseconds limit_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::nanoseconds cpuStart_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread thread_;
};

// One numeric setting that a scene, a save or the editor can set: build adds the
// component to the still inactive object and puts the value in before it wakes.
template <class T>
struct HostileSetting {
  std::string name;
  std::function<void(SceneObject&, T)> build;
};

// Checks after the frames, beyond the transforms: failures name the label.
using HostileCheck = std::function<void(SceneObject&, const std::string& label)>;

// One case: an inactive object "hostile" (under parent, when given) made by build,
// switched on, stepped frames times under the watchdog; then every transform of its
// tree is finite and check (when given) holds; the object is destroyed at the end.
void RunHostileCase(EngineFixture& fixture, const std::string& label, const std::function<void(SceneObject&)>& build,
                    const HostileCheck& check = {}, int frames = 3, SceneObject* parent = nullptr);

template <class T>
const std::vector<Hostile<T>>& HostileValuesOf() {
  if constexpr (std::is_same_v<T, float>) return HostileFloats();
  else if constexpr (std::is_same_v<T, double>) return HostileDoubles();
  else if constexpr (std::is_same_v<T, int>) return HostileInts();
  else return HostileInt64s();
}

// Every setting with every hostile value of its type.
template <class T>
void RunHostileSettings(EngineFixture& fixture, const std::vector<HostileSetting<T>>& settings,
                        const HostileCheck& check = {}, int frames = 3, SceneObject* parent = nullptr) {
  for (const HostileSetting<T>& setting : settings) {
    for (const Hostile<T>& v : HostileValuesOf<T>()) {
      RunHostileCase(
          fixture, setting.name + " = " + v.name, [&](SceneObject& o) { setting.build(o, v.value); }, check, frames,
          parent);
    }
  }
}

// Runs frames on the fixture, each under its own watchdog.
void StepWatched(EngineFixture& fixture, const std::string& label, int frames = 3, double dt = 1.0 / 60.0);

bool IsFinite(const Vector2& v);
bool IsFinite(const Vector3& v);
// Position, rotation and scale of the transform, world and local, all finite.
bool IsFinite(const Transform& t);

}  // namespace Engine::Testing
