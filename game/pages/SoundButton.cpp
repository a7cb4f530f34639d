/*
 * Flips the master volume between 0 and 1, saves it and shows one of two objects to match, looking
 * up the settings root anew on each call.
 */
#include "game/pages/SoundButton.h"

#include "engine/core/SceneObject.h"
#include "game/startup/GlobalSettings.h"

void SoundButton::Start() { RefreshImage(); }

void SoundButton::RefreshImage() {
  GlobalSettings* root = GlobalSettings::MyInstance();
  const bool on = root != nullptr && root->Settings().MasterVolume() > 0.01f;
  if (Engine::SceneObject* o = On.Get()) o->SetActive(on);
  if (Engine::SceneObject* o = Off.Get()) o->SetActive(!on);
}

void SoundButton::ToggleSound() {
  GlobalSettings* root = GlobalSettings::MyInstance();
  if (root == nullptr) return;
  Tarvo::Framework::Settings& settings = root->Settings();
  // 0.5 goes to 0, while 0.05 goes to 1.
  settings.SetMasterVolume(settings.MasterVolume() > 0.1f ? 0.0f : 1.0f);
  root->SaveSettings();
  RefreshImage();
}
