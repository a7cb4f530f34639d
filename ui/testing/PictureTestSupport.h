// Pictures of screens kept as goldens: a window drawn off screen, its shot saved
// to the test's temporary folder and compared with the golden in the test's data
// folder ($WG_TESTDATA, else <folder>/testdata of the source tree;
// WG_UPDATE_GOLDEN=1 writes the golden anew). Glyph edges may move by a shade
// between font builds; shapes may not.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/testing/GoldenImage.h"

namespace Tarvo::Framework::UI::Testing {

// Runs the backend for a few frames, shooting the second, and compares the shot.
inline void ExpectPictureMatchesGolden(Engine::SdlBackend& backend, const std::string& name, const char* folder) {
  const std::string out = ::testing::TempDir() + "/" + name;
  backend.ScreenshotAfter(2, out);
  Engine::Run(backend, 4);
  ASSERT_TRUE(backend.screenshotWritten());
  const char* dir = std::getenv("WG_TESTDATA");
  const std::string golden =
      (dir ? std::string(dir) : std::string(WG_SOURCE_DIR) + "/" + folder + "/testdata") + "/" + name;
  EXPECT_TRUE(Engine::Testing::MatchesGolden(out, golden));
}

}  // namespace Tarvo::Framework::UI::Testing
