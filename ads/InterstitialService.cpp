#include "ads/InterstitialService.h"

namespace Tarvo::Advertisement {

// Event::Raise on an event without handlers does nothing, which is the contract's
// "only when it has a subscriber".
void InterstitialService::OnLoadFailed(InterstitialError error, const std::string& msg) {
  LoadFailed.Raise(this, error, msg);
}
void InterstitialService::OnLoadSuccess() { LoadSuccess.Raise(this); }
void InterstitialService::OnShowCompleted(bool rewarded) { ShowCompleted.Raise(this, rewarded); }
void InterstitialService::OnShowUncompleted() { ShowUncompleted.Raise(this); }
void InterstitialService::OnShowFailed(InterstitialError error, const std::string& msg) {
  ShowFailed.Raise(this, error, msg);
}

}  // namespace Tarvo::Advertisement
