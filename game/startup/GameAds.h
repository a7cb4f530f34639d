// GameAds: the game's calls into the ad folder: ad requests by zone index of
// its mediation (0 a heart, 1 the banner, 2 the answer of a lost round as a
// rewarded video, 3 the same as an interstitial, 4 the doubled reward), the
// banner, the rating page, and the remove-ads flag. Without a mediation in the
// scene nothing is chosen, shown or called back.
// The mediation is the scene's InterstitialUI; tests put a Mediation of their
// own in its place (SetMediationForTests; nullptr goes back to the scene's).
#pragma once

#include <functional>
#include <memory>

namespace GameAds {

enum Zone : int { NewHeartZone = 0, BannerZone = 1, ShowWordZone = 2, IntervalZone = 3, DoubleGemZone = 4 };

class Mediation {
 public:
  virtual ~Mediation() = default;
  virtual bool IsShowing() const = 0;
  virtual void SetActiveZone(Zone zone) = 0;
  // done(completed) when the ad ends.
  virtual void Show(bool rewarded, std::function<void(bool completed)> done) = 0;
};

void SetMediationForTests(std::shared_ptr<Mediation> mediation);

// True when there is a mediation.
bool Exists();
// Makes the zone active so that its ad can load ahead; nothing without a mediation.
void Prepare(Zone zone);
// With the game's mediation present and no ad showing: makes the zone active and
// shows an ad of it; done(completed) when it ends (never for a zone at its daily
// limit). False when nothing was asked for.
bool Show(Zone zone, bool rewarded, std::function<void(bool completed)> done);
// Shows the banner unless ads were removed; nothing without a banner.
void ShowBanner();

// Opens this app's rating page in the store of this build (the application
// identifier of AppInfo); nothing without AppInfo.
void OpenRatePage();

// The remove-ads purchase: a shared attribute of the game database ("RA"), so it
// is saved with the profile and survives restarts. False without a database.
bool AdsRemoved();
void SetAdsRemoved();

}  // namespace GameAds
