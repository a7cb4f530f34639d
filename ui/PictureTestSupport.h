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
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"

namespace Tarvo::Framework::UI::Testing {

inline double DifferentPixels(const Engine::Image& a, const Engine::Image& b, int tolerance) {
  if (a.width != b.width || a.height != b.height) return 1.0;
  std::size_t differ = 0;
  for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
    for (std::size_t c = 0; c < 3; ++c) {
      if (std::abs(static_cast<int>(a.rgba[i + c]) - static_cast<int>(b.rgba[i + c])) > tolerance) {
        ++differ;
        break;
      }
    }
  }
  return static_cast<double>(differ) / static_cast<double>(a.rgba.size() / 4);
}

// Runs the backend for a few frames, shooting the second, and compares the shot.
inline void ExpectPictureMatchesGolden(Engine::SdlBackend& backend, const std::string& name, const char* folder) {
  const std::string out = ::testing::TempDir() + "/" + name;
  backend.ScreenshotAfter(2, out);
  Engine::Run(backend, 4);
  ASSERT_TRUE(backend.screenshotWritten());
  const auto shot = Engine::Files::ReadAll(out);
  ASSERT_TRUE(shot.has_value());
  const char* dir = std::getenv("WG_TESTDATA");
  const std::string golden =
      (dir ? std::string(dir) : std::string(WG_SOURCE_DIR) + "/" + folder + "/testdata") + "/" + name;
  if (std::getenv("WG_UPDATE_GOLDEN") != nullptr) {
    ASSERT_TRUE(Engine::Files::ReplaceAtomically(golden, *shot));
    GTEST_SKIP() << "golden written to " << golden;
  }
  const auto expected = Engine::Files::ReadAll(golden);
  ASSERT_TRUE(expected.has_value()) << golden;
  const auto a = Engine::DecodeImage(*shot);
  const auto b = Engine::DecodeImage(*expected);
  ASSERT_TRUE(a && b);
  EXPECT_LT(DifferentPixels(*a, *b, 24), 0.002) << "compare " << out << " with " << golden;
}

}  // namespace Tarvo::Framework::UI::Testing
