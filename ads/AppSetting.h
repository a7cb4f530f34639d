// AppSetting: the app's store identity for this build, a singleton component.
// AppId and DeveloperName are set on the component (scene data); MarketAppId is
// AppId followed by the build's store name, set at creation. The first
// AppSetting is Instance(); a later one at the scene root destroys its object.
// The first one survives scene loads when it sits at the scene root.
#pragma once

#include <string>

#include "ads/MarketUtility.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarvo::Advertisement {

class AppSetting : public Engine::Component {
 public:
  static AppSetting* Instance() { return _Instance.Get(); }
  // This build is made for one store: a constant of the build, not a setting.
  static constexpr MarketType Market() { return MarketType::Myket; }
  static std::string CreateMarketId(const std::string& appId) { return appId + MarketName(Market()); }

  std::string AppId;
  std::string DeveloperName;
  const std::string& MarketAppId() const { return _MarketAppId; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline Engine::Ref<AppSetting> _Instance;
  std::string _MarketAppId;
};

}  // namespace Tarvo::Advertisement
