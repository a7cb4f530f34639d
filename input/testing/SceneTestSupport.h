// Fixture of the camera, trigger and module tests: a fresh engine on a manual clock, physics and the
// folder's statics reset, the pause flag clear; helpers that build objects and
// record each camera's pose as it renders (between its pre- and post-render).
#pragma once

#include <string>
#include <vector>

#include "base/BaseReset.h"
#include "base/components/GamePause.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/testing/EngineFixture.h"
#include "input/InputReset.h"

namespace Tarvo::Framework::Testing {

struct RenderedPose {
  std::string camera;
  Engine::Vector3 position;
  Engine::Quaternion rotation;
};

class InputFixture : public Engine::Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Reset();
    Engine::Camera::AddRenderHooks({nullptr, &InputFixture::Record, nullptr});
    Recorded() = &rendered;
  }
  void TearDown() override {
    Recorded() = nullptr;
    EngineFixture::TearDown();
    Reset();
  }

  template <class C>
  C& Make(const std::string& name, const Engine::Vector3& at = Engine::Vector3()) {
    Engine::SceneObject* o = Engine::SceneObject::Create(name).Get();
    o->transform().SetPosition(at);
    return o->AddComponent<C>();
  }

  std::vector<RenderedPose> rendered;

 private:
  static void Reset() {
    Engine::Physics::ResetForTests();
    ResetBaseForTests();
    ResetInputForTests();
    GamePause::Paused = false;
  }
  static std::vector<RenderedPose>*& Recorded() {
    static std::vector<RenderedPose>* recorded = nullptr;
    return recorded;
  }
  static void Record(Engine::Camera& camera) {
    if (Recorded() == nullptr) return;
    Recorded()->push_back({camera.gameObject().Name(), camera.transform().position(), camera.transform().rotation()});
  }
};

}  // namespace Tarvo::Framework::Testing
