// Every numeric setting of this folder's faders and sequences that a scene or a save
// can set, fed the hostile values: frames stay short and what they report stays sane.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/testing/BaseTestSupport.h"
#include "core/animation/EventSequence.h"
#include "core/animation/Fading.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/HostileValues.h"

namespace Tarvo::Framework {
namespace {

using Engine::SceneObject;
using Engine::Testing::HostileSetting;

class HostileSettingsTest : public Testing::BaseFixture {
 protected:
  static Fading& Fader(SceneObject& o) {
    auto& f = o.AddComponent<Fading>();
    f.FadeInOnAwake = true;
    return f;
  }
  static EventSequence& Sequence(SceneObject& o, float last) {
    auto& s = o.AddComponent<EventSequence>();
    s.Loop = true;
    s.TimeEvents = {{"first", 0.0f}, {"last", last}};
    return s;
  }
};

TEST_F(HostileSettingsTest, FloatSettings) {
  const std::vector<HostileSetting<float>> settings = {
      {"Fading.StartValue",
       [](SceneObject& o, float v) {
         auto& f = o.AddComponent<Fading>();
         f.StartValue = v;
       }},
      {"Fading.FadeInTime", [](SceneObject& o, float v) { Fader(o).FadeInTime = v; }},
      {"Fading.FadeOutTime",
       [](SceneObject& o, float v) {
         Fader(o).FadeOutTime = v;
         o.GetComponent<Fading>()->FadeInOnAwake = false;
       }},
      {"EventSequence.TimeEvents.Time", [](SceneObject& o, float v) { Sequence(o, v); }},
  };
  Engine::Testing::RunHostileSettings(*this, settings, [this](SceneObject& o, const std::string& label) {
    if (auto* f = o.GetComponent<Fading>()) {
      f->Fade();
      Engine::Testing::StepWatched(*this, label + ", fading", 3, 1.0);
      EXPECT_TRUE(f->Alpha() >= 0.0f && f->Alpha() <= 1.0f) << label << ": alpha " << f->Alpha();
    }
  });
}

}  // namespace
}  // namespace Tarvo::Framework
