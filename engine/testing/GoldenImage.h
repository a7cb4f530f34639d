// Golden pictures for tests: a screenshot compared with a kept PNG, pixel by
// pixel within a colour tolerance. With WG_UPDATE_GOLDEN set the golden is
// written from the shot instead (and the match succeeds), after which it must be
// looked at before it is kept.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/ImageCodec.h"

namespace Engine::Testing {

// The share of pixels whose red, green or blue differs by more than
// `tolerance`; 1 for pictures of different sizes.
double DifferentPixels(const Image& a, const Image& b, int tolerance);

// The PNG at `shotPath` against the one at `goldenPath`.
::testing::AssertionResult MatchesGolden(const std::string& shotPath, const std::string& goldenPath,
                                         double maxDifferent = 0.002, int tolerance = 24);

}  // namespace Engine::Testing
