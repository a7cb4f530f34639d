/*
 * Puts the game's own defaults, hint costs and quality mapping on top of the framework's Global
 * root. Awake first lets Global register the object, then loads the stored settings and selects
 * Persian.
 */
#include "game/startup/GlobalSettings.h"

#include <string>

#include "core/localization/Localization.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

using Tarvo::Framework::QualityLevel;

void GlobalSettings::MySettings::SetDefaultAudioSettings() {
  // The base defaults go first, so the values below override them.
  Settings::SetDefaultAudioSettings();
  SetMusicVolume(1.0f);
  SetFxVolume(1.0f);
  SetVoiceVolume(1.0f);
  SetVibration(false);
  SetSmoothVolume(true);
}

void GlobalSettings::MySettings::SetDefaultQualitySettings() {
  Settings::SetDefaultQualitySettings();
  SetQualityLevel(QualityLevel::VeryGood);
  SetScreenQuality(1.0f);
  SetTargetFPS(-1);
  SetShaderMaximumLOD(400);
  SetDynamicShadow(false);
  OverrideVSyncCount = false;
  SetBloom(false);
}

GlobalSettings* GlobalSettings::MyInstance() {
  Global* root = Global::Instance();
  if (root == nullptr) return nullptr;
  auto* mine = dynamic_cast<GlobalSettings*>(root);
  // An absent root and a wrong one are told apart: none gives nullptr, one of another type throws.
  if (mine == nullptr) throw Engine::InvalidOperationException("The application root is not the game's GlobalSettings.");
  return mine;
}

void GlobalSettings::Awake() {
  Global::Awake();
  // A second root that did not become the instance stops here and leaves settings and language
  // alone.
  if (Global::Instance() != this) return;
  LoadSettingsFromPlayerPrefs();
  Tarvo::Framework::Localization::SetSelectedLanguage(Tarvo::Framework::LocalizationLanguage::Persian);
}

int GlobalSettings::GetCost(HintType type) const {
  // The first entry of a type wins; a type without an entry costs 0 and logs a warning.
  for (const HintCost& entry : HintCosts) {
    if (entry.Type == type) return entry.Cost;
  }
  Engine::Log::Warning("Cost of HintType: " + std::string(HintTypeName(type)) + " not defined");
  return 0;
}

void GlobalSettings::SaveSettings() {
  if (Settings().IsDirty()) SaveSettingsToPlayerPrefs();
  Settings().ClearDirtyAll();
}

void GlobalSettings::ApplyQuality() {
  Global* root = Global::Instance();
  if (root == nullptr) return;
  Tarvo::Framework::Settings& settings = root->Settings();
  switch (settings.QualityLevel()) {
    case QualityLevel::Fantastic: settings.SetShaderMaximumLOD(1000); break;
    case QualityLevel::VeryGood: settings.SetShaderMaximumLOD(400); break;
    case QualityLevel::Medium: settings.SetShaderMaximumLOD(300); break;
    // Takes in every level not named above.
    default: settings.SetShaderMaximumLOD(150); break;
  }
  settings.SetTargetFPS(-1);
}

std::unique_ptr<Tarvo::Framework::Settings> GlobalSettings::CreateSettings() { return std::make_unique<MySettings>(); }
