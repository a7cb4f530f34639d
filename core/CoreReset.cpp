#include "core/CoreReset.h"

#include "core/plugins/AndroidUtil.h"
#include "core/audio/AudioSubtitle.h"
#include "core/Global.h"
#include "core/localization/Localization.h"
#include "core/web/Logger.h"
#include "core/plugins/OrvelPlayer.h"
#include "core/plugins/PluginSettings.h"
#include "core/loading/SceneLoadManager.h"
#include "core/modules/ScreenQualityCamera.h"
#include "core/plugins/SettingsManager.h"
#include "core/settings/Settings.h"

namespace Tarvo::Framework {

void ResetCoreServicesForTests() {
  Global::ResetForTests();
  Audio::AudioSubtitle::ResetForTests();
  Modules::ScreenQualityCamera::ResetForTests();
  Modules::ScreenQualityCameraUI::ResetForTests();
  Localization::ResetForTests();
  Settings::ResetForTests();
  Plugins::SettingsManager::ResetForTests();
  Plugins::Settings::ResetForTests();
  Plugins::GameSecrets::ResetForTests();
  Plugins::AndroidUtil::ResetForTests();
  Logger::ResetForTests();
  SceneLoadManager::ResetForTests();
  Plugins::OrvelPlayer::ResetForTests();
}

}  // namespace Tarvo::Framework
