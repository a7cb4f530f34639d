/*
 * Settings groups are built here from a list of factories, and their values are read and written
 * through the shared settings store. The factory list, the built groups and the GameSecrets
 * singleton are function-level statics, made on first use. GameSecrets puts a cipher between its
 * callers and the store, and caches its two keys in the object.
 */
#include "core/plugins/PluginSettings.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "io/SecurePlayerPrefs.h"

namespace Tarvo::Plugins {

namespace {

struct Registry {
  std::vector<Settings::Factory> factories = {[] { return std::static_pointer_cast<Settings>(std::make_shared<GameSecrets>()); }};
  std::optional<std::vector<std::shared_ptr<Settings>>> cache;
};

Registry& R() {
  static Registry registry;
  return registry;
}

std::unique_ptr<GameSecrets>& SecretsInstance() {
  static std::unique_ptr<GameSecrets> instance;
  return instance;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

// --- groups ---------------------------------------------------------------------------

ISettingsStream& Settings::Stream() {
  // The group holds its own shared pointer, so it stays on this store even after SettingsManager
  // lets go of it.
  if (!_Stream) _Stream = SettingsManager::Instance();
  return *_Stream;
}

const std::vector<std::shared_ptr<Settings>>& Settings::GetSettings() {
  Registry& r = R();
  if (r.cache) return *r.cache;
  std::vector<std::shared_ptr<Settings>> groups;
  // Factories run in registration order, with GameSecrets first. A null result is dropped without
  // a log line.
  for (const Factory& make : r.factories) {
    try {
      if (std::shared_ptr<Settings> group = make()) groups.push_back(std::move(group));
    } catch (const std::exception& error) {
      Engine::Log::Error(std::string("A plug-in settings group could not be created: ") + error.what());
    }
  }
  r.cache = std::move(groups);
  return *r.cache;
}

void Settings::RegisterType(Factory factory) {
  // An empty factory is ignored. Once GetSettings has filled the cache, a new factory has no
  // effect on it, so register before the first call.
  if (factory) R().factories.push_back(std::move(factory));
}

void Settings::ResetForTests() { R() = Registry(); }

bool PluginSettings::IsEnabled() { return Stream().GetBool(Lower(Name()), false); }

// Switching off a group that was never switched on stores nothing, because the absent key already
// reads as false.
void PluginSettings::SetIsEnabled(bool enabled) { Stream().Set(Lower(Name()), enabled); }

// --- secrets ----------------------------------------------------------------------------

GameSecrets& GameSecrets::Instance() {
  std::unique_ptr<GameSecrets>& instance = SecretsInstance();
  if (!instance) instance = std::make_unique<GameSecrets>();
  return *instance;
}

const std::string& GameSecrets::EncryptionKey() {
  if (!_EncryptionKey) _EncryptionKey = Stream().GetString("GS_ENCRYPTION", "");
  return *_EncryptionKey;
}

void GameSecrets::SetEncryptionKey(std::string key) {
  // The store gets a copy first; only then may the key be moved into the cache.
  Stream().Set("GS_ENCRYPTION", std::optional<std::string>(key));
  _EncryptionKey = std::move(key);
}

const std::string& GameSecrets::SaveSecretKey() {
  if (!_SaveSecretKey) _SaveSecretKey = GetString("GS_SECRET");
  return *_SaveSecretKey;
}

void GameSecrets::SetSaveSecretKey(std::string key) {
  _SaveSecretKey = key;
  SetString("GS_SECRET", key);
}

std::string GameSecrets::GetString(const std::string& key) {
  const std::string stored = Stream().GetString(key, "");
  if (stored.empty()) return {};
  std::string text;
  if (!Tarvo::Framework::IO::SecurePlayerPrefs::TryDecrypt(stored, EncryptionKey(), text)) return {};
  return text;
}

void GameSecrets::SetString(const std::string& key, std::string_view text) {
  // Empty text bypasses the cipher, and GetString likewise returns early on an empty stored value.
  if (text.empty()) {
    Stream().Set(key, std::optional<std::string>(""));
    return;
  }
  Stream().Set(key, std::optional<std::string>(Tarvo::Framework::IO::SecurePlayerPrefs::Encrypt(text, EncryptionKey())));
}

void GameSecrets::ResetForTests() { SecretsInstance().reset(); }

}  // namespace Tarvo::Plugins
