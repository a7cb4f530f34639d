// Test support for pictures of the control tree: a window's screenshot compared
// with its golden in gui/testdata (WG_UPDATE_GOLDEN=1 writes the golden anew).
// Glyph edges may move by a shade between font builds; shapes and colours may not.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/testing/GoldenImage.h"

namespace Tarvo::Framework::GUI::Testing {

inline std::string GoldenPath(const std::string& name) {
  const char* dir = std::getenv("WG_TESTDATA");
  return std::string(dir != nullptr ? dir : WG_SOURCE_DIR "/gui/testdata") + "/" + name;
}

inline void CompareWithGolden(Engine::SdlBackend& backend, const std::string& name) {
  const std::string out = ::testing::TempDir() + "/" + name;
  ASSERT_TRUE(backend.SaveScreenshot(out));
  EXPECT_TRUE(Engine::Testing::MatchesGolden(out, GoldenPath(name)));
}

}  // namespace Tarvo::Framework::GUI::Testing
