#include "game/GameAds.h"

#include <string>
#include <utility>

#include "ads/AppSetting.h"
#include "ads/InterstitialUI.h"
#include "ads/MarketUtility.h"
#include "ads/StandardBanner.h"
#include "core/AppInfo.h"
#include "game/GameDatabase.h"

namespace GameAds {

namespace {

constexpr const char* AdsRemovedKey = "RA";

std::string ZoneName(const InterstitialUI& ads, Zone zone) {
  switch (zone) {
    case NewHeartZone: return ads.NewHeartZone();
    case BannerZone: return ads.BannerZone();
    case ShowWordZone: return ads.ShowWordZone();
    case IntervalZone: return ads.IntervalZone();
    case DoubleGemZone: return ads.DoubleGemZone();
  }
  return {};
}

}  // namespace

void Prepare(Zone zone) {
  if (InterstitialUI* ads = InterstitialUI::MyInstance()) ads->SetActiveZone(ZoneName(*ads, zone));
}

bool Show(Zone zone, bool rewarded, std::function<void(bool completed)> done) {
  InterstitialUI* ads = InterstitialUI::MyInstance();
  if (ads == nullptr || ads->IsShowing()) return false;
  ads->SetActiveZone(ZoneName(*ads, zone));
  ads->Show(
      [done = std::move(done)](bool completed, bool) {
        if (done) done(completed);
      },
      rewarded);
  return true;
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
  return db != nullptr && db->GetSharedAttributeAsInt(AdsRemovedKey, 0) != 0;
}

void SetAdsRemoved() {
  if (GameDatabase* db = GameDatabase::Instance()) db->SetSharedAttribute(AdsRemovedKey, 1);
}

}  // namespace GameAds
