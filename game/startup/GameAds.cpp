/*
 * Passes the game's ad calls to whichever mediation is in force. Exists, Prepare and Show go
 * through WithMediation, which prefers the one set for tests and otherwise wraps the scene's
 * InterstitialUI in an adapter that lives for that one call. The banner, the rating page and the
 * remove-ads flag go past it to their own services.
 */
#include "game/startup/GameAds.h"

#include <string>
#include <utility>

#include "ads/AppSetting.h"
#include "ads/InterstitialUI.h"
#include "ads/MarketUtility.h"
#include "ads/StandardBanner.h"
#include "core/AppInfo.h"
#include "game/words/GameDatabase.h"

namespace GameAds {

namespace {

constexpr const char* AdsRemovedKey = "RA";

std::shared_ptr<Mediation>& TestMediation() {
  static std::shared_ptr<Mediation> mediation;
  return mediation;
}

std::string ZoneName(const InterstitialUI& ads, Zone zone) {
  switch (zone) {
    case NewHeartZone: return ads.NewHeartZone();
    case BannerZone: return ads.BannerZone();
    case ShowWordZone: return ads.ShowWordZone();
    case IntervalZone: return ads.IntervalZone();
    case DoubleGemZone: return ads.DoubleGemZone();
  }
  // Reached only by a value outside the enum.
  return {};
}

// The scene's mediation behind the game's calls.
class SceneMediation final : public Mediation {
 public:
  explicit SceneMediation(InterstitialUI& ads) : _Ads(ads) {}
  bool IsShowing() const override { return _Ads.IsShowing(); }
  void SetActiveZone(Zone zone) override { _Ads.SetActiveZone(ZoneName(_Ads, zone)); }
  void Show(bool rewarded, std::function<void(bool completed)> done) override {
    // The callback may run after this adapter is gone, so it owns done and does not capture this.
    // The second flag is dropped, and an empty done is skipped.
    _Ads.Show(
        [done = std::move(done)](bool completed, bool) {
          if (done) done(completed);
        },
        rewarded);
  }

 private:
  InterstitialUI& _Ads;
};

// Calls f with the mediation in force; false when there is none.
template <class F>
bool WithMediation(F&& f) {
  if (Mediation* test = TestMediation().get()) {
    f(*test);
    return true;
  }
  InterstitialUI* ads = InterstitialUI::MyInstance();
  if (ads == nullptr) return false;
  SceneMediation scene(*ads);
  f(static_cast<Mediation&>(scene));
  return true;
}

}  // namespace

void SetMediationForTests(std::shared_ptr<Mediation> mediation) { TestMediation() = std::move(mediation); }

bool Exists() {
  // The empty call is there for the return value alone.
  return WithMediation([](Mediation&) {});
}

void Prepare(Zone zone) {
  WithMediation([zone](Mediation& ads) { ads.SetActiveZone(zone); });
}

bool Show(Zone zone, bool rewarded, std::function<void(bool completed)> done) {
  // Kept apart from WithMediation's result, which is true even when an ad is already showing and
  // this request was turned away.
  bool asked = false;
  WithMediation([&](Mediation& ads) {
    if (ads.IsShowing()) return;
    ads.SetActiveZone(zone);
    ads.Show(rewarded, std::move(done));
    asked = true;
  });
  return asked;
}

void ShowBanner() {
  if (!AdsRemoved()) StandardBanner::Show();
}

void OpenRatePage() {
  const Tarvo::Framework::AppInfo* info = Tarvo::Framework::AppInfo::Instance();
  if (info == nullptr) return;
  Tarvo::Advertisement::MarketUtility::OpenRatePage(info->ApplicationIdentifier,
                                                    Tarvo::Advertisement::AppSetting::Market());
}

bool AdsRemoved() {
  GameDatabase* db = GameDatabase::Instance();
  // An attribute that was never set reads as 0, so ads stay on.
  return db != nullptr && db->GetSharedAttributeAsInt(AdsRemovedKey, 0) != 0;
}

void SetAdsRemoved() {
  if (GameDatabase* db = GameDatabase::Instance()) db->SetSharedAttribute(AdsRemovedKey, 1);
}

}  // namespace GameAds
