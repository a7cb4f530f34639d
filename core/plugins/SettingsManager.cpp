/*
 * One process-wide store is loaded on first demand and then answers typed reads and writes over a
 * dictionary of texts. Parse turns the asset's lines into entries, while Read converts a text to
 * the asked type for the getters and for the numeric and bool setters. Those setters read the
 * current value before writing, so they can throw on a text of another type.
 */
#include "core/plugins/SettingsManager.h"

#include <utility>

#include "core/localization/TextAsset.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "io/NumberText.h"

namespace Tarvo::Plugins {

namespace {

std::shared_ptr<SettingsManager>& Loaded() {
  static std::shared_ptr<SettingsManager> store;
  return store;
}

template <class T>
T Read(const std::optional<std::string>& text, T absentValue) {
  // No text and bad text are kept apart: the first gives absentValue, the second throws.
  if (!text) return absentValue;
  const std::optional<T> value = Tarvo::Framework::IO::NumberText::TryParse<T>(*text);
  if (!value) throw Engine::FormatException("Input string was not in a correct format.");
  return *value;
}

}  // namespace

std::shared_ptr<SettingsManager> SettingsManager::Parse(std::string_view text, std::string_view sourceName) {
  auto store = std::make_shared<SettingsManager>();
  int firstSkipped = 0;
  const int skipped = Tarvo::Framework::detail::ForEachLine(
      text,
      [&](int, std::string_view line) {
        // Only the first tab splits the line; later ones belong to the value. A line with no tab,
        // or with an empty key before it, is reported as not an entry.
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos || tab == 0) return false;
        store->_Data.SetItem(std::string(line.substr(0, tab)), Tarvo::Framework::detail::Unescape(line.substr(tab + 1)));
        return true;
      },
      firstSkipped);
  // Counted, never quoted: values may be secrets.
  if (skipped > 0) {
    Engine::Log::Warning("Plug-in settings '" + std::string(sourceName) + "': " + std::to_string(skipped) +
                         " line(s) that are not entries skipped");
  }
  return store;
}

const std::shared_ptr<SettingsManager>& SettingsManager::Instance() {
  std::shared_ptr<SettingsManager>& store = Loaded();
  // The reference is to the slot itself, which Unregister and ResetForTests empty. A caller that
  // must keep the store copies the shared pointer, as Settings::Stream does.
  if (store) return store;
  if (auto registered = Engine::Assets::Load<SettingsManager>(SettingsAssetName)) {
    store = std::move(registered);
  } else if (const auto text = Engine::Assets::LoadText(SettingsAssetName)) {
    store = Parse(*text, SettingsAssetName);
  } else {
    store = std::make_shared<SettingsManager>();
  }
  return store;
}

void SettingsManager::Unregister(const SettingsManager* store) {
  // The pointers are compared so that the end of some other store does not drop the loaded one.
  if (Loaded().get() == store) Loaded().reset();
}

std::string SettingsManager::PluginsDirectory() {
  return Engine::Application::persistentDataPath() + "/WebPlayerTemplates/Plugins";
}

// --- typed reads ----------------------------------------------------------------------

bool SettingsManager::GetBool(const std::string& name, bool defaultValue) {
  if (!_Data.ContainsKey(name)) return defaultValue;
  return Read<bool>(_Data.Item(name), false);
}

std::optional<std::string> SettingsManager::GetString(const std::string& name, std::optional<std::string> defaultValue) {
  if (!_Data.ContainsKey(name)) return defaultValue;
  // The raw text is returned whatever setter wrote it, so a key set to true reads here as "True".
  return _Data.Item(name);
}

int SettingsManager::GetInt(const std::string& name, int defaultValue) {
  if (!_Data.ContainsKey(name)) return defaultValue;
  return Read<std::int32_t>(_Data.Item(name), 0);
}

float SettingsManager::GetFloat(const std::string& name, float defaultValue) {
  if (!_Data.ContainsKey(name)) return defaultValue;
  return Read<float>(_Data.Item(name), 0.0f);
}

// --- typed writes: only a value that differs from the current one is stored ----------

void SettingsManager::Set(const std::string& name, bool value) {
  // An absent key reads as false, so Set(name, false) returns here without adding it, while
  // Set(name, true) stores "True".
  if (Read<bool>(_Data.Item(name), false) == value) return;
  _Data.SetItem(name, value ? "True" : "False");
}

void SettingsManager::Set(const std::string& name, std::optional<std::string> value) {
  // Absent and empty text stay distinct: "" on an absent key is stored, nullopt is not.
  const std::optional<std::string> current = _Data.ContainsKey(name) ? _Data.Item(name) : std::nullopt;
  if (current == value) return;
  _Data.SetItem(name, std::move(value));
}

void SettingsManager::Set(const std::string& name, int value) {
  if (Read<std::int32_t>(_Data.Item(name), 0) == value) return;
  _Data.SetItem(name, Tarvo::Framework::IO::NumberText::Format(static_cast<std::int32_t>(value)));
}

void SettingsManager::Set(const std::string& name, float value) {
  // The comparison is exact, with no tolerance, so even the smallest change is stored.
  if (Read<float>(_Data.Item(name), 0.0f) == value) return;
  _Data.SetItem(name, Tarvo::Framework::IO::NumberText::Format(value));
}

void SettingsManager::ResetForTests() { Loaded().reset(); }

}  // namespace Tarvo::Plugins
