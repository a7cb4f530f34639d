#include "game/GameAds.h"

#include "game/GameDatabase.h"

namespace GameAds {

namespace {
constexpr const char* AdsRemovedKey = "RA";
}

void Prepare(Zone) {}

bool Show(Zone, bool, std::function<void(bool)>) { return false; }

void ShowBanner() {
  if (AdsRemoved()) return;
}

void OpenRatePage() {}

bool AdsRemoved() {
  GameDatabase* db = GameDatabase::Instance();
  return db != nullptr && db->GetSharedAttributeAsInt(AdsRemovedKey, 0) != 0;
}

void SetAdsRemoved() {
  if (GameDatabase* db = GameDatabase::Instance()) db->SetSharedAttribute(AdsRemovedKey, 1);
}

}  // namespace GameAds
