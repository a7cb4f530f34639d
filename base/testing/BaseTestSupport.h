// Test support above this folder: the engine's fixture (fresh core, manual clock,
// Step(dt) runs one frame) with this folder's statics reset before and after, for
// folders whose tests need no more of their own.
#pragma once

#include "base/BaseReset.h"
#include "engine/testing/EngineFixture.h"

namespace Tarvo::Framework::Testing {

class BaseFixture : public Engine::Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ResetBaseForTests();
  }
  void TearDown() override {
    ResetBaseForTests();
    EngineFixture::TearDown();
  }
};

}  // namespace Tarvo::Framework::Testing
