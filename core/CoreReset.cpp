#include "core/CoreReset.h"

#include "core/AndroidUtil.h"
#include "core/AudioSubtitle.h"
#include "core/Global.h"
#include "core/Localization.h"
#include "core/Logger.h"
#include "core/OrvelPlayer.h"
#include "core/PluginSettings.h"
#include "core/SceneLoadManager.h"
#include "core/ScreenQualityCamera.h"
#include "core/SettingsManager.h"
#include "core/Settings.h"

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
