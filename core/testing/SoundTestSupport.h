// Test support for the sound components: the folder's fixture with a recording
// audio device, long frames counted whole, and one-call clips, sources and root.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/testing/CoreTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Tarvo::Framework::Testing {

using Lines = std::vector<std::string>;

class SoundFixture : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Engine::Time::SetMaximumDeltaTime(1000);
  }

  static std::shared_ptr<Engine::AudioClip> Clip(const std::string& name, float length = 1.0f) {
    return std::make_shared<Engine::AudioClip>(name, length);
  }
  // An inactive object with a silent source (no play on awake): add more, then activate.
  static Engine::SceneObject& NewObject(const std::string& name, Engine::SceneObject* parent = nullptr) {
    auto object = Engine::SceneObject::Create(name, parent);
    object->SetActive(false);
    object->AddComponent<Engine::AudioSource>().SetPlayOnAwake(false);
    return *object;
  }
  static Global& NewRoot() {
    auto object = Engine::SceneObject::Create("GlobalSettings");
    return object->AddComponent<Global>();
  }

  Engine::HeadlessAudio audio;
};

}  // namespace Tarvo::Framework::Testing
