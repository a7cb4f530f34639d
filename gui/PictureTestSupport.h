// Test support for pictures of the control tree: a window's screenshot compared
// with its golden in gui/testdata (WG_UPDATE_GOLDEN=1 writes the golden anew).
// Glyph edges may move by a shade between font builds; shapes and colours may not.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"

namespace Tarvo::Framework::GUI::Testing {

inline std::string GoldenPath(const std::string& name) {
  const char* dir = std::getenv("WG_TESTDATA");
  return std::string(dir != nullptr ? dir : WG_SOURCE_DIR "/gui/testdata") + "/" + name;
}

// The share of pixels whose colour channels differ by more than `tolerance`.
inline double DifferentPixels(const Engine::Image& a, const Engine::Image& b, int tolerance) {
  if (a.width != b.width || a.height != b.height) return 1.0;
  size_t differ = 0;
  for (size_t i = 0; i + 3 < a.rgba.size(); i += 4)
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(static_cast<int>(a.rgba[i + c]) - static_cast<int>(b.rgba[i + c])) > tolerance) {
        ++differ;
        break;
      }
  return static_cast<double>(differ) / static_cast<double>(a.rgba.size() / 4);
}

inline void CompareWithGolden(Engine::SdlBackend& backend, const std::string& name) {
  const std::string out = ::testing::TempDir() + "/" + name;
  ASSERT_TRUE(backend.SaveScreenshot(out));
  auto shot = Engine::Files::ReadAll(out);
  ASSERT_TRUE(shot.has_value());
  const std::string golden = GoldenPath(name);
  if (std::getenv("WG_UPDATE_GOLDEN") != nullptr) {
    ASSERT_TRUE(Engine::Files::ReplaceAtomically(golden, *shot));
    return;
  }
  auto expected = Engine::Files::ReadAll(golden);
  ASSERT_TRUE(expected.has_value()) << golden;
  auto a = Engine::DecodeImage(*shot);
  auto b = Engine::DecodeImage(*expected);
  ASSERT_TRUE(a && b);
  EXPECT_LT(DifferentPixels(*a, *b, 24), 0.002) << "compare " << out << " with " << golden;
}

}  // namespace Tarvo::Framework::GUI::Testing
