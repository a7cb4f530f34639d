// The plug-in settings store "TarvoSettings": a flat dictionary of string keys
// and string values that the plug-ins' settings groups read and write through
// ISettingsStream. Values ship inside the asset; nothing is written back, so a
// value set at run time lasts until the process ends.
//
// Instance() never fails: the store registered under "TarvoSettings" in Assets,
// else the asset file "TarvoSettings" (e.g. TarvoSettings.txt under an asset
// folder), else an empty store in memory. The file is UTF-8 text, one entry a
// line: "key<TAB>value", where "\n", "\t" and "\\" in a value stand for a line
// break, a tab and a backslash; "#" lines and blank lines are skipped, and one
// warning counts the lines that are not entries (never their text: values may
// be secrets, which are never logged).
//
// Typed reads give the default for an absent key; a stored text that does not
// read as the asked type (or the type of a typed Set) throws
// Engine::FormatException. A typed Set stores only a value that differs from
// the current one, so a default value on an absent key adds nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/collections/ObjectDictionary.h"

namespace Tarvo::Plugins {

class ISettingsStream {
 public:
  virtual ~ISettingsStream() = default;
  virtual bool GetBool(const std::string& name, bool defaultValue) = 0;
  virtual std::optional<std::string> GetString(const std::string& name, std::optional<std::string> defaultValue) = 0;
  virtual int GetInt(const std::string& name, int defaultValue) = 0;
  virtual float GetFloat(const std::string& name, float defaultValue) = 0;
  virtual void Set(const std::string& name, bool value) = 0;
  // nullopt is the absent text: on a present key it removes the key.
  virtual void Set(const std::string& name, std::optional<std::string> value) = 0;
  virtual void Set(const std::string& name, int value) = 0;
  virtual void Set(const std::string& name, float value) = 0;

  // Convenience forms for plain strings (never null).
  std::string GetString(const std::string& name, const char* defaultValue) {
    return GetString(name, std::optional<std::string>(defaultValue ? defaultValue : "")).value_or("");
  }
  void Set(const std::string& name, const char* value) {
    Set(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
};

class SettingsManager : public ISettingsStream {
 public:
  static constexpr const char* SettingsAssetName = "TarvoSettings";
  static constexpr const char* SettingsPath = "Tarvo/Resources";
  static constexpr const char* SettingsAssetExtension = ".asset";

  SettingsManager() = default;
  static std::shared_ptr<SettingsManager> Parse(std::string_view text, std::string_view sourceName);

  static const std::shared_ptr<SettingsManager>& Instance();
  // The store's destroy: forgets it when it is the loaded one.
  static void Unregister(const SettingsManager* store);
  // An editor location: the data folder followed by "/WebPlayerTemplates/Plugins".
  static std::string PluginsDirectory();
  void EditorDirty() {}

  bool GetBool(const std::string& name, bool defaultValue) override;
  std::optional<std::string> GetString(const std::string& name, std::optional<std::string> defaultValue) override;
  int GetInt(const std::string& name, int defaultValue) override;
  float GetFloat(const std::string& name, float defaultValue) override;
  void Set(const std::string& name, bool value) override;
  void Set(const std::string& name, std::optional<std::string> value) override;
  void Set(const std::string& name, int value) override;
  void Set(const std::string& name, float value) override;
  using ISettingsStream::GetString;
  using ISettingsStream::Set;

  bool Contains(const std::string& name) const { return _Data.ContainsKey(name); }

  static void ResetForTests();

 private:
  Tarvo::Framework::ObjectDictionary _Data;
};

}  // namespace Tarvo::Plugins
