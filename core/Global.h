// Global: the application root. One component that lives for the whole run:
// it owns the user settings (created on first use through the virtual
// CreateSettings, SetDefault and LoadSettings), loads and saves them as XML in a
// preference entry or a file, keeps the application-wide flags, plays one-shot
// sounds at the category's user volume and keeps the registry of controller
// managers.
//
// Instance() is the first root created; a root whose object was destroyed
// counts as absent. A later root at the scene root destroys its object; one
// below a parent stays inert (it does not even hook its events).
//
// Loading stored settings never throws: a damaged entry or file (truncated,
// malformed, not decrypting) is logged in one line, without the stored text;
// the fields read before the damage are kept over the defaults, key bindings it
// cut off get their defaults back, and the settings are left clean, so the
// stored form stays as it is until the next deliberate save. A missing entry
// or file loads nothing.
//
// One-shot sounds play on the given source (Engine::AudioSource::PlayOneShot);
// sources are never owned here. Main thread only; the flags and the registry
// are plain statics.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/components/GamePause.h"
#include "base/components/GameplayKit.h"
#include "base/components/StaticBehaviour.h"
#include "core/IControllerManager.h"
#include "core/InterfaceRef.h"
#include "core/audio/SoundCategory.h"
#include "core/settings/Settings.h"
#include "engine/core/Ref.h"

namespace Engine {
class AudioSource;
class AudioClip;
}  // namespace Engine

namespace Tarvo::Framework {

class Global : public StaticBehaviour {
 public:
  using Password = std::optional<std::string_view>;
  using Clip = std::shared_ptr<Engine::AudioClip>;

  static Global* Instance() { return _Instance.Get(); }

  // Set and cleared by pause menus and scene loading; per-frame work reads it.
  // The flag itself sits in base (GamePause), where lower layers read it too.
  static inline bool& IsGamePaused = GamePause::Paused;
  // Set and cleared by the cut-scene player and scene loading.
  static inline bool CutSceneEnable = false;
  // Set once when the application quits.
  static bool AppIsClosing() { return _AppIsClosing; }

  // The settings, created on first use. InvalidOperationException "Invalid
  // Settings. you have to return valid setting by CreateSettings() method" when
  // CreateSettings gives none.
  Tarvo::Framework::Settings& Settings();
  bool HasSettings() const { return _Settings != nullptr; }

  // No password: the plain entry; a password: the encrypted store (and only it).
  void SaveSettingsToPlayerPrefs(Password password = std::nullopt);
  void LoadSettingsFromPlayerPrefs(Password password = std::nullopt);
  void SaveSettingsToFile(Password password = std::nullopt);
  void LoadSettingsFromFile(Password password = std::nullopt);

  // --- virtual operations, in slot order ---------------------------------------------
  virtual void Initialize(Explosive* explosive) {}
  virtual std::unique_ptr<Tarvo::Framework::Settings> CreateSettings();
  // The base applies the defaults again; an override may replace the settings (SetSettings).
  virtual void LoadSettings();
  virtual std::string SettingsKey() const { return "KEY_SETTINGS"; }
  // The data folder joined with "Settings.xml".
  virtual std::string SettingsFile() const;
  // Nothing for an absent source or clip, or a volume of 0 or less.
  virtual void PlayOneShot(Engine::AudioSource* source, const Clip& clip, Audio::SoundCategory category);
  // One clip, or one at a uniformly random index; nothing for none.
  virtual void PlayOneShotRandom(Engine::AudioSource* source, const std::vector<Clip>& clips,
                                 Audio::SoundCategory category);
  virtual void PlayOneShot(Engine::AudioSource* source, const Clip& clip, Audio::SoundCategory category,
                           float volumeFactor);
  virtual void PlayOneShotRandom(Engine::AudioSource* source, const std::vector<Clip>& clips,
                                 Audio::SoundCategory category, float volumeFactor);

  // --- controller registry ---------------------------------------------------------------
  // Null and repeated hosts are ignored.
  static void Register(IControllerManager* host);
  static bool UnRegister(IControllerManager* host);
  // Every manager in order; nothing for an empty or destroyed controller.
  static void Register(Engine::Ref<Controller> controller);
  // Every manager is asked; true when any removed it.
  static bool UnRegister(Engine::Ref<Controller> controller);

  // Tests: no root, flags cleared, registry dropped.
  static void ResetForTests();

 protected:
  void Awake() override;
  void OnApplicationQuit() override;
  // For LoadSettings overrides that replace the settings object.
  void SetSettings(std::unique_ptr<Tarvo::Framework::Settings> settings) { _Settings = std::move(settings); }

 private:
  void EnsureSettings();
  // Loads the stored XML as far as it reads; logs any damage once.
  void LoadStoredXml(const std::optional<std::string>& content, const std::string& where);
  // Logs a damaged stored form; the settings keep what was read.
  void ReportLoadFailure(const std::string& where, const std::string& problem);

  static Engine::Ref<Global> _Instance;
  static inline bool _AppIsClosing = false;
  // A manager that is a component and was destroyed without unregistering is skipped.
  static inline std::optional<std::vector<InterfaceRef<IControllerManager>>> _ControllerManagerList;

  std::unique_ptr<Tarvo::Framework::Settings> _Settings;
};

}  // namespace Tarvo::Framework
