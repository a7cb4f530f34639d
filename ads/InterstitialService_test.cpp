#include "ads/InterstitialService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tarvo::Advertisement {
namespace {

class Minimal final : public InterstitialService {
 public:
  using InterstitialService::InterstitialService;
  std::string Name() const override { return "minimal"; }
  bool IsVideoAvailable() override { return false; }
  void Load() override { OnLoadFailed(InterstitialError::NoAdAvailable, "none"); }
  void Show(bool rewarded) override { OnShowCompleted(rewarded); }
  void Raise() {
    OnLoadSuccess();
    OnShowUncompleted();
    OnShowFailed(InterstitialError::Unkown, "x");
  }
};

TEST(InterstitialServiceTest, ANewServiceAndTheBaseOperations) {
  Minimal service(7);
  EXPECT_FALSE(service.CacheEnable());
  EXPECT_FALSE(service.Failed());
  EXPECT_FALSE(service.IsInitialized());
  EXPECT_EQ(service.Priority(), 7.0f);
  EXPECT_TRUE(service.DailyLimited());
  service.SetZone("anything");  // ignored by the base
  service.Initialize();
  EXPECT_TRUE(service.IsInitialized());
  // Raising without subscribers does nothing.
  service.Load();
  service.Show(true);
  service.Raise();
}

TEST(InterstitialServiceTest, EachRaiseReachesItsOwnEventWithTheService) {
  Minimal service(1);
  std::vector<std::string> seen;
  service.LoadFailed.Add([&](InterstitialService* s, InterstitialError e, const std::string& m) {
    seen.push_back("loadFailed " + std::to_string(static_cast<int>(e)) + " " + m + (s == &service ? "" : " ?"));
  });
  service.LoadSuccess.Add([&](InterstitialService*) { seen.push_back("loaded"); });
  service.ShowCompleted.Add([&](InterstitialService*, bool r) { seen.push_back(r ? "completed rewarded" : "completed"); });
  service.ShowUncompleted.Add([&](InterstitialService*) { seen.push_back("uncompleted"); });
  service.ShowFailed.Add([&](InterstitialService*, InterstitialError, const std::string& m) { seen.push_back("showFailed " + m); });
  service.Load();
  service.Show(false);
  service.Raise();
  EXPECT_EQ(seen, (std::vector<std::string>{"loadFailed 1 none", "completed", "loaded", "uncompleted", "showFailed x"}));
}

}  // namespace
}  // namespace Tarvo::Advertisement
