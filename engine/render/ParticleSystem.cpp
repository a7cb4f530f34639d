#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {
// Handles, not pointers: a reset core drops objects without their disable hooks.
std::vector<Ref<ParticleSystem>>& Enabled() {
  static std::vector<Ref<ParticleSystem>> systems;
  return systems;
}
}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::enabledSystems() {
  static std::vector<ParticleSystem*> answer;
  answer.clear();
  std::erase_if(Enabled(), [](const Ref<ParticleSystem>& r) { return !r; });
  for (const Ref<ParticleSystem>& r : Enabled()) {
    if (r->isActiveAndEnabled()) answer.push_back(r.Get());
  }
  return answer;
}

void ParticleSystem::OnEnable() { Enabled().emplace_back(this); }

void ParticleSystem::OnDisable() {
  std::erase_if(Enabled(), [this](const Ref<ParticleSystem>& r) { return !r || r.Get() == this; });
}

void ParticleSystem::Start() {
  if (main.playOnAwake && !playing_) Play();
}

void ParticleSystem::Play() {
  if (!playing_ || !emitting_) {
    time_ = 0;
    carry_ = 0;
  }
  playing_ = true;
  emitting_ = true;
  paused_ = false;
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  paused_ = false;
  if (clear) {
    particles_.clear();
    playing_ = false;
  }
}

void ParticleSystem::Emit(int count) {
  const Transform& t = transform();
  const Vector3 origin = t.position();
  const Vector3 velocity = t.forward() * main.startSpeed;
  if (particles_.capacity() == 0 && main.maxParticles > 0) particles_.reserve(static_cast<std::size_t>(std::min(main.maxParticles, 100000)));
  for (int i = 0; i < count && particleCount() < main.maxParticles; ++i) {
    Particle p;
    p.position = origin;
    if (shape.enabled) {
      const float x = (Random::value() - 0.5f) * shape.scale.x, y = (Random::value() - 0.5f) * shape.scale.y,
                  z = (Random::value() - 0.5f) * shape.scale.z;
      p.position = origin + t.right() * x + t.up() * y + t.forward() * z;
    }
    p.velocity = velocity;
    p.startLifetime = main.startLifetime;
    p.size = main.startSize;
    p.color = main.startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
  const std::size_t first = particles_.size();
  Emit(count);
  for (std::size_t i = first; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    if (params.position) p.position = *params.position;
    if (params.velocity) p.velocity = *params.velocity;
    if (params.startSize) p.size = *params.startSize;
    if (params.startLifetime) p.startLifetime = *params.startLifetime;
    if (params.startColor) p.color = static_cast<Color>(*params.startColor);
    if (params.rotation) p.rotation = *params.rotation;
    if (params.angularVelocity) p.angularVelocity = *params.angularVelocity;
  }
}

void ParticleSystem::Simulate(float dt) {
  if (paused_ || dt <= 0) return;
  const Vector3 fall = Vector3(0, -kGravity * main.gravityModifier * dt, 0);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += fall;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.startLifetime; });
  if (emitting_) {
    time_ += dt;
    if (emission.enabled && emission.rateOverTime > 0) {
      carry_ += emission.rateOverTime * dt;
      const int whole = static_cast<int>(std::floor(carry_));
      carry_ -= static_cast<float>(whole);
      Emit(whole);
    }
    if (!main.loop && time_ >= main.duration) emitting_ = false;
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::BuildQuads(const Vector3& right, const Vector3& up, std::vector<Vector3>& out) const {
  out.resize(particles_.size() * 4);
  Vector3* q = out.data();
  for (const Particle& p : particles_) {
    const Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
    q[0] = p.position - r - u;
    q[1] = p.position - r + u;
    q[2] = p.position + r + u;
    q[3] = p.position + r - u;
    q += 4;
  }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

}  // namespace Engine
