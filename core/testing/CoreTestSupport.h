// The fixture of this folder's tests: a fresh engine on a manual clock, a fresh
// in-memory preference store, no input held and this folder's statics reset,
// before and after.
#pragma once

#include <gtest/gtest.h>

#include "base/BaseReset.h"
#include "core/CoreReset.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/testing/EngineFixture.h"
#include "io/IoReset.h"

namespace Tarvo::Framework::Testing {

class CoreFixture : public Engine::Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Reset();
  }
  void TearDown() override {
    Reset();
    EngineFixture::TearDown();
  }

 private:
  static void Reset() {
    Engine::ResetPlatformForTests();
    Engine::Input::Reset();
    ResetBaseForTests();
    IO::ResetForTests();
    ResetCoreServicesForTests();
  }
};

}  // namespace Tarvo::Framework::Testing
