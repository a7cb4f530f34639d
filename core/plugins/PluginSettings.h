// The settings groups of the plug-ins. A group (a subclass of Plugins::Settings)
// reads and writes its own keys of the plug-in settings store through Stream(),
// bound to SettingsManager::Instance() on first use and kept. PluginSettings is
// the base of groups with an on/off switch, stored under the lower-cased Name
// ("True" / "False"). GameSecrets keeps texts encrypted under the key that the
// store holds in "GS_ENCRYPTION" (the encrypted preference store's cipher); the
// save game's password is "GS_SECRET". No secret is held in code or logged.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/plugins/SettingsManager.h"

namespace Tarvo::Plugins {

class Settings {
 public:
  using Factory = std::function<std::shared_ptr<Settings>()>;

  virtual ~Settings() = default;
  virtual std::string Name() const = 0;
  virtual bool HasProperties() const { return true; }

  ISettingsStream& Stream();

  // One instance of every registered group type, made on first call and kept;
  // a type whose creation throws is logged and skipped.
  static const std::vector<std::shared_ptr<Settings>>& GetSettings();
  // The program's group types, registered at start-up (GameSecrets is built in).
  static void RegisterType(Factory factory);
  template <class T>
  static void RegisterType() {
    RegisterType([] { return std::static_pointer_cast<Settings>(std::make_shared<T>()); });
  }
  static void ResetForTests();

 private:
  std::shared_ptr<SettingsManager> _Stream;
};

class PluginSettings : public Settings {
 public:
  bool IsEnabled();
  void SetIsEnabled(bool enabled);
};

class GameSecrets final : public Settings {
 public:
  static GameSecrets& Instance();

  std::string Name() const override { return "Game Secrets"; }

  // "GS_ENCRYPTION", held unencrypted; cached on first read.
  const std::string& EncryptionKey();
  void SetEncryptionKey(std::string key);
  // "GS_SECRET", held encrypted; cached on first read.
  const std::string& SaveSecretKey();
  void SetSaveSecretKey(std::string key);

  // The decrypted text under key; "" when empty, absent or not decryptable.
  std::string GetString(const std::string& key);
  // Stores the text encrypted ("" stays "").
  void SetString(const std::string& key, std::string_view text);

  static void ResetForTests();

 private:
  std::optional<std::string> _EncryptionKey;
  std::optional<std::string> _SaveSecretKey;
};

}  // namespace Tarvo::Plugins
