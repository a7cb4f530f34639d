#include "engine/testing/GoldenImage.h"

#include <cstdlib>

#include "engine/platform/Files.h"

namespace Engine::Testing {

double DifferentPixels(const Image& a, const Image& b, int tolerance) {
  if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) return 1.0;
  std::size_t differ = 0;
  for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
    for (std::size_t c = 0; c < 3; ++c) {
      if (std::abs(static_cast<int>(a.rgba[i + c]) - static_cast<int>(b.rgba[i + c])) > tolerance) {
        ++differ;
        break;
      }
    }
  }
  return a.rgba.empty() ? 0.0 : static_cast<double>(differ) / static_cast<double>(a.rgba.size() / 4);
}

::testing::AssertionResult MatchesGolden(const std::string& shotPath, const std::string& goldenPath, double maxDifferent,
                                         int tolerance) {
  auto shot = Files::ReadAll(shotPath);
  if (!shot) return ::testing::AssertionFailure() << "no shot at " << shotPath;
  if (std::getenv("WG_UPDATE_GOLDEN") != nullptr) {
    if (!Files::ReplaceAtomically(goldenPath, *shot)) return ::testing::AssertionFailure() << "cannot write " << goldenPath;
    return ::testing::AssertionSuccess() << "golden written to " << goldenPath;
  }
  auto expected = Files::ReadAll(goldenPath);
  if (!expected) return ::testing::AssertionFailure() << "no golden at " << goldenPath;
  auto a = DecodeImage(*shot);
  auto b = DecodeImage(*expected);
  if (!a || !b) return ::testing::AssertionFailure() << "unreadable PNG";
  const double differ = DifferentPixels(*a, *b, tolerance);
  if (differ > maxDifferent) {
    return ::testing::AssertionFailure() << differ * 100 << "% of the pixels differ: compare " << shotPath << " with "
                                         << goldenPath;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace Engine::Testing
