// Every numeric setting of this folder's components that a scene or a save can set,
// fed the hostile values: frames stay short, poses and answers stay finite.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/components/Health.h"
#include "base/managers/CacheLifeTime.h"
#include "base/modules/FramePerSecond.h"
#include "base/modules/ValueCurves.h"
#include "base/testing/TestClock.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HostileValues.h"

namespace Tarvo::Framework {
namespace {

using Engine::SceneObject;
using Engine::Testing::HostileSetting;
using Managers::CacheLifeTime;
using Modules::CurveSamples;
using Modules::FramePerSecond;
using Modules::GemFormula;
using Modules::LinearCurve;

class HostileSettingsTest : public Testing::ClockTest {};

// Lookups a scene makes on a curve; each must answer, and in bounded time.
void AskCurves(SceneObject& o, const std::string& label) {
  for (auto* curve : o.GetComponents<Modules::CustomCurve>()) {
    for (const double value : {0.0, 1e6, 1e300, -1.0}) {
      float percent = 0;
      curve->LevelOfValue(value, percent);
      curve->MaxValueOfLevel(50);
    }
  }
  if (const auto* gems = o.GetComponent<GemFormula>()) {
    for (const float t : {30.0f, 1e4f, 1e6f, 1e13f}) gems->GetGem(t);
  }
  if (const auto* health = o.GetComponent<Health>()) {
    EXPECT_FALSE(std::isnan(health->CurrentHealth())) << label;
  }
}

TEST_F(HostileSettingsTest, FloatSettings) {
  const std::vector<HostileSetting<float>> settings = {
      {"FramePerSecond.Frequency", [](SceneObject& o, float v) { o.AddComponent<FramePerSecond>().Frequency = v; }},
      {"CacheLifeTime.LifeTime", [](SceneObject& o, float v) { o.AddComponent<CacheLifeTime>().LifeTime = v; }},
      {"Health.MaxHealth", [](SceneObject& o, float v) { o.AddComponent<Health>().MaxHealth = v; }},
      {"Health.InitialHealth", [](SceneObject& o, float v) { o.AddComponent<Health>().InitialHealth = v; }},
      {"Health.DieDelay", [](SceneObject& o, float v) { o.AddComponent<Health>().DieDelay = v; }},
      {"LinearCurve.StartValue", [](SceneObject& o, float v) { o.AddComponent<LinearCurve>().StartValue = v; }},
      {"LinearCurve.Levels.Step",
       [](SceneObject& o, float v) { o.AddComponent<LinearCurve>().Levels = {{199, v, 0}, {299, 8, 0}}; }},
      {"LinearCurve.Levels.StepPlus",
       [](SceneObject& o, float v) { o.AddComponent<LinearCurve>().Levels = {{199, 5, v}, {299, 8, 0}}; }},
  };
  Engine::Testing::RunHostileSettings(*this, settings, AskCurves);
}

TEST_F(HostileSettingsTest, IntSettings) {
  const std::vector<HostileSetting<int>> settings = {
      {"CurveSamples.MaxLevel", [](SceneObject& o, int v) { o.AddComponent<CurveSamples>().MaxLevel = v; }},
      {"CurveSamples.SampleStep", [](SceneObject& o, int v) { o.AddComponent<CurveSamples>().SampleStep = v; }},
      {"LinearCurve.Levels.Level",
       [](SceneObject& o, int v) { o.AddComponent<LinearCurve>().Levels = {{v, 5, 1}}; }},
      {"GemFormula.OneWeek", [](SceneObject& o, int v) { o.AddComponent<GemFormula>().OneWeek = v; }},
      {"GemFormula.OneMonth", [](SceneObject& o, int v) { o.AddComponent<GemFormula>().OneMonth = v; }},
      {"GemFormula.OneMinite", [](SceneObject& o, int v) { o.AddComponent<GemFormula>().OneMinite = v; }},
  };
  Engine::Testing::RunHostileSettings(*this, settings, AskCurves);
}

}  // namespace
}  // namespace Tarvo::Framework
