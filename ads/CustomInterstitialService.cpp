#include "ads/CustomInterstitialService.h"

#include <memory>

#include "ads/CustomInterstitialManager.h"
#include "engine/core/Exceptions.h"
#include "engine/platform/Files.h"

namespace Tarvo::Advertisement {

CustomInterstitialService::~CustomInterstitialService() { *_Alive = false; }

bool CustomInterstitialService::IsVideoAvailable() {
  CustomInterstitialManager* manager = CustomInterstitialManager::Instance();
  return manager != nullptr && manager->IsVideoReadyToShow();
}

void CustomInterstitialService::Initialize() {
  InterstitialService::Initialize();
  if (CustomInterstitialManager::Instance() == nullptr) {
    throw Engine::InvalidOperationException("Can not find any instance of CustomInterstitialManager");
  }
}

void CustomInterstitialService::Load() {
  if (IsVideoAvailable()) {
    OnLoadSuccess();
    return;
  }
  if (_IsLoading) return;
  CustomInterstitialManager* manager = CustomInterstitialManager::Instance();
  if (manager == nullptr || !manager->SelectVideoToShow() || !manager->LoadVideo()) {
    OnLoadFailed(InterstitialError::NoAdAvailable, "no video available to load");
    return;
  }
  _IsLoading = true;
  std::weak_ptr<bool> alive = _Alive;
  manager->WaitForLoadVideo(4.0f, [this, alive](bool ready) {
    if (alive.expired()) return;
    _IsLoading = false;
    if (ready) {
      OnLoadSuccess();
    } else {
      OnLoadFailed(InterstitialError::DownloadInProgress, "downloading process is taking long time");
    }
  });
}

void CustomInterstitialService::Show(bool) {
  CustomInterstitialManager* manager = CustomInterstitialManager::Instance();
  const auto video = manager ? manager->SelectVideoToShow() : nullptr;
  if (!video || !Engine::Files::IsFile(CustomInterstitialManager::MoviePath(*video)) ||
      !Engine::Files::IsFile(CustomInterstitialManager::PicturePath(*video))) {
    OnShowFailed(InterstitialError::NoAdAvailable, "there is no valid downloaded video to show");
    return;
  }
  std::weak_ptr<bool> alive = _Alive;
  manager->ShowVideo([this, alive](bool success) {
    if (!alive.expired()) ShowResult(success);
  });
}

void CustomInterstitialService::ShowResult(bool success) {
  if (success) {
    OnShowCompleted(true);
  } else {
    OnShowUncompleted();
  }
}

}  // namespace Tarvo::Advertisement
