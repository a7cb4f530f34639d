// The numbers of the ad components that a scene or the ad server can set, fed the
// hostile values: frames stay short and the timers that come of them stay sane.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ads/CustomInterstitialManager.h"
#include "ads/FileDownloader.h"
#include "ads/testing/AdsTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/testsupport/TempFolder.h"
#include "engine/testing/HostileValues.h"

namespace Tarvo::Advertisement {
namespace {

using Engine::Testing::Hostile;
using Engine::Testing::StepWatched;

// The downloader's pass interval: passes keep a real, bounded gap between them
// (none every frame, none never again) and the first one still comes.
class HostileDownloadInterval : public Testing::AdsFixture, public ::testing::WithParamInterface<Hostile<float>> {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    Engine::Files::SetDataFolder(data.Path());
    Engine::Time::SetMaximumDeltaTime(1000);
  }
  Engine::Testing::TempFolder data;
};

TEST_P(HostileDownloadInterval, PassesKeepABoundedGap) {
  const Hostile<float>& v = GetParam();
  const std::string label = std::string("FileDownloader.Interval = ") + v.name;
  auto object = Engine::SceneObject::Create("Downloader");
  object->SetActive(false);
  auto& downloader = object->AddComponent<FileDownloader>();
  downloader.Interval = v.value;
  object->SetActive(true);
  StepWatched(*this, label, 80, 0.05);  // past the first pass, 3 s after start
  const Framework::TimeWatch& timer = downloader.RetryTimer();
  ASSERT_TRUE(timer.IsEnabled()) << label;
  EXPECT_TRUE(std::isfinite(timer.Length()) && timer.Length() >= 1.0f) << label << ": " << timer.Length();
  EXPECT_TRUE(std::isfinite(timer.OverTime())) << label << ": " << timer.OverTime();
  EXPECT_FALSE(downloader.IsDownloading()) << label << ": an empty queue is done within a frame or two";
}

INSTANTIATE_TEST_SUITE_P(Values, HostileDownloadInterval, ::testing::ValuesIn(Engine::Testing::HostileFloats()),
                         [](const auto& info) { return std::string("V") + std::to_string(info.index); });

// An own video's duration from the catalogue: whatever it says, a playback that
// has not started is never taken as watched, and one far past a sane duration is.
TEST(HostileVideoDuration, WatchedStaysSane) {
  for (const Hostile<float>& v : Engine::Testing::HostileFloats()) {
    SCOPED_TRACE(std::string("duration = ") + v.name);
    if (!(v.value <= 1.5f)) {
      EXPECT_FALSE(CustomInterstitialManager::Watched(0.0, v.value));
    }
    if (std::isfinite(v.value) && v.value >= 0.0f && v.value < 1e6f) {
      EXPECT_TRUE(CustomInterstitialManager::Watched(static_cast<double>(v.value) + 1.0, v.value));
    }
  }
}

}  // namespace
}  // namespace Tarvo::Advertisement
