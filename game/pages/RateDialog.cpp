/*
 * Passes a star's press to its dialog, which relights the row and, for the last star, submits.
 */
#include "game/pages/RateDialog.h"

#include "game/player/UserData.h"
#include "game/startup/GameAds.h"
#include "game/startup/SaveGame.h"

void RateDialog::Awake() {
  UIDialog::Awake();
  _Stars.clear();
  for (RateStar* star : GetComponentsInChildren<RateStar>(true)) _Stars.emplace_back(star);
}

void RateDialog::Select(int index) {
  for (const auto& s : _Stars) {
    // Sets each star both ways, so choosing index 1 after index 3 switches stars 2 and 3 off
    // again.
    if (RateStar* star = s.Get()) star->SetIsOn(index >= star->Index);
  }
  if (index == 4) Submit();
}

void RateDialog::Submit() {
  BackResult = DialogResult::OK;
  GameAds::OpenRatePage();
  // Without a profile nothing is marked, but the dialog still closes.
  if (MyProfile* profile = SaveGame::My()) profile->SetIsRated(true);
  Back();
}

void RateStar::Select() {
  if (!_Dialog) _Dialog = GetComponentInParent<RateDialog>(true);
  if (RateDialog* dialog = _Dialog.Get()) dialog->Select(Index);
}
