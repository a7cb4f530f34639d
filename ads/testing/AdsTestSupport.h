// The fixture of this folder's tests: a fresh engine on a manual clock, fresh
// platform (in-memory preferences, a new simulated ad network, an opener that
// opens nothing), fresh base, io, core and ad statics, and a fixed local day.
// Step(dt) runs one frame and then delivers the ad network's due callbacks.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "ads/AdClock.h"
#include "ads/AdsReset.h"
#include "base/BaseReset.h"
#include "core/CoreReset.h"
#include "core/plugins/SettingsManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TapsellPlus.h"
#include "engine/testing/EngineFixture.h"
#include "io/IoReset.h"

namespace Tarvo::Advertisement::Testing {

class AdsFixture : public Engine::Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Reset();
    SetToday(std::chrono::year{2026} / 3 / 10);
  }
  void TearDown() override {
    Engine::Shutdown();
    Reset();
    EngineFixture::TearDown();
  }

 public:
  void Step(double dt = 1.0 / 60.0) {
    EngineFixture::Step(dt);
    Engine::TapsellPlus::Pump();
  }
  // Frames of dt until `seconds` have passed.
  void Run(double seconds, double dt = 0.05) {
    for (double t = 0; t < seconds - 1e-9; t += dt) Step(dt);
  }
  void SetToday(std::chrono::year_month_day day) {
    today = day;
    AdClock::SetTodayForTests([this] { return today; });
  }
  static void SetSetting(const std::string& key, const std::string& value) {
    Plugins::SettingsManager::Instance()->Set(key, value.c_str());
  }

  std::chrono::year_month_day today{};

 private:
  static void Reset() {
    Engine::ResetPlatformForTests();
    Framework::ResetBaseForTests();
    Framework::IO::ResetForTests();
    Framework::ResetCoreServicesForTests();
    ResetAdsForTests();
  }
};

}  // namespace Tarvo::Advertisement::Testing
