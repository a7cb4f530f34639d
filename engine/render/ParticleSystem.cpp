#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Engine {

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
  for (int i = 0; i < count && particleCount() < main.maxParticles; ++i) {
    Particle p;
    p.position = origin;
    p.velocity = velocity;
    p.startLifetime = main.startLifetime;
    p.size = main.startSize;
    p.color = main.startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (paused_ || dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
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

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

}  // namespace Engine
