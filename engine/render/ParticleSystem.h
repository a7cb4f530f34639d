// ParticleSystem: particles as data, aged on scaled time in the object's step.
// While playing, emission adds rateOverTime particles a second (fractions carry
// over to the next step); Emit adds some at once, playing or not. A particle
// leaves the emitter's position along its forward axis at startSpeed and is
// removed once it is startLifetime old; at most maxParticles live (more are not
// emitted). A system that does not loop stops emitting after duration seconds
// and stops once its last particle is gone. Stop ends emission (and with
// clear, the particles); Clear removes the particles only. Emit(params, count)
// overrides the system's defaults only where params hold a value.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct Particle {
  Vector3 position;
  Vector3 velocity;
  float age = 0;
  float startLifetime = 0;
  float size = 1;
  Color color{1, 1, 1, 1};
  float rotation = 0;         // degrees
  float angularVelocity = 0;  // degrees a second
  float remainingLifetime() const { return startLifetime - age; }
};

class ParticleSystem : public Component {
 public:
  struct Main {
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor{1, 1, 1, 1};
    int maxParticles = 1000;
    float gravityModifier = 0;
  };
  struct Shape {
    bool enabled = false;  // a box about the emitter; off: its position
    Vector3 scale{1, 1, 1};
  };
  struct Emission {
    bool enabled = true;
    float rateOverTime = 10;
  };
  Main main;
  Emission emission;
  Shape shape;
  static constexpr float kGravity = 9.81f;

  void Play();
  void Stop(bool clear = false);
  void Pause() { paused_ = true; }
  void Clear() { particles_.clear(); }
  void Emit(int count);
  // Each given value replaces the system's default for these particles; the
  // position is in world space.
  struct EmitParams {
    std::optional<Vector3> position;
    std::optional<Vector3> velocity;
    std::optional<float> startSize;
    std::optional<float> startLifetime;
    std::optional<Color32> startColor;
    std::optional<float> rotation;
    std::optional<float> angularVelocity;
  };
  void Emit(const EmitParams& params, int count);
  // Ages by dt seconds: what the step does with the frame's scaled time.
  void Simulate(float dt);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  bool isEmitting() const { return playing_ && !paused_ && emitting_; }
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Camera-facing quads, four corners a particle (corner order: -right-up,
  // -right+up, +right+up, +right-up), into `out` (resized, so a reused buffer
  // allocates nothing once it held the most).
  void BuildQuads(const Vector3& right, const Vector3& up, std::vector<Vector3>& out) const;
  // Enabled systems on active objects, in enabling order.
  static const std::vector<ParticleSystem*>& enabledSystems();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Update() override;
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  float time_ = 0;
  float carry_ = 0;  // emission owed, in particles
  std::vector<Particle> particles_;
};

}  // namespace Engine
