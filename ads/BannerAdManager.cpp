#include "ads/BannerAdManager.h"

namespace Tarvo::Advertisement {

void BannerAdManager::ChangePosition(BannerHorizontalPosition hp, BannerVerticalPosition vp) {
  BannerSettings::Instance().SetBannerHorizontalPosition(hp);
  BannerSettings::Instance().SetBannerVerticalPosition(vp);
}

void BannerAdManager::ResetForTests() {
  _IsBannerEnable = false;
  _Initialized = false;
}

}  // namespace Tarvo::Advertisement
