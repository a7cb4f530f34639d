// CustomInterstitialService: the own video ads as one more network of the
// mediation, named "custom". Its ad is ready when the manager's selected video
// has both files; Load answers at once when it is, otherwise queues the files
// and answers within four one-second waits; a completed show always counts as
// rewarded. Own video views are not counted against the zones' daily caps.
// Initialize fails ("Can not find any instance of CustomInterstitialManager",
// InvalidOperationException) when no manager lives, as in the game, which has
// none. Owned by the mediation manager.
#pragma once

#include <string>

#include "ads/InterstitialService.h"

namespace Tarvo::Advertisement {

class CustomInterstitialService : public InterstitialService {
 public:
  static constexpr const char* ServiceName = "custom";

  explicit CustomInterstitialService(int priority) : InterstitialService(priority) {}
  ~CustomInterstitialService() override;

  std::string Name() const override { return ServiceName; }
  bool IsVideoAvailable() override;
  void Load() override;
  void Show(bool rewarded) override;
  bool DailyLimited() const override { return false; }
  void Initialize() override;

  void ShowResult(bool success);
  bool IsLoading() const { return _IsLoading; }

 private:
  bool _IsLoading = false;
  // Tells the manager's answers that arrive after this service is gone.
  std::shared_ptr<bool> _Alive = std::make_shared<bool>(true);
};

}  // namespace Tarvo::Advertisement
