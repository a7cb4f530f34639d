#include "ads/AdSettings.h"

#include <memory>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace Tarvo::Advertisement {

namespace {

std::vector<std::string> SplitBar(const std::string& text) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = text.find('|', start);
    parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) return parts;
    start = bar + 1;
  }
}

std::string JoinBar(const std::vector<std::string>& parts) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += '|';
    text += parts[i];
  }
  return text;
}

void WarnUnreadable(const std::string& key) {
  Engine::Log::Warning("The ad setting '" + key + "' does not hold a value of its type; its default is used.");
}

bool& AdadInitialized() {
  static bool flag = false;
  return flag;
}
bool& TapsellInitialized() {
  static bool flag = false;
  return flag;
}

// One slot per group type, so that the tests' reset can drop them all.
template <class T>
std::unique_ptr<T>& Slot() {
  static std::unique_ptr<T> instance;
  return instance;
}
template <class T>
T& InstanceOf() {
  auto& slot = Slot<T>();
  if (!slot) slot = std::make_unique<T>();
  return *slot;
}

}  // namespace

// ---- AdZone ----

AdZone::AdZone(const std::string& text) {
  const std::size_t underscore = text.find('_');
  if (underscore == std::string::npos || underscore == 0 || underscore + 1 == text.size()) {
    Engine::Log::Warning("Invalid AdZone format");
    return;
  }
  _Name = text.substr(0, underscore);
  _Id = text.substr(underscore + 1);
}

std::string AdZone::ToString() const { return _Name + "_" + _Id; }

std::string AdZone::Serialize(const std::vector<AdZone>& zones) {
  std::vector<std::string> parts;
  parts.reserve(zones.size());
  for (const AdZone& z : zones) parts.push_back(z.ToString());
  return JoinBar(parts);
}

std::vector<AdZone> AdZone::Deserialize(const std::string& content) {
  std::vector<AdZone> zones;
  for (const std::string& piece : SplitBar(content)) {
    zones.push_back(piece.empty() ? AdZone() : AdZone(piece));
  }
  return zones;
}

// ---- shared reads ----

std::string AdPluginSettings::ReadString(const std::string& key, const char* defaultValue) {
  return Stream().GetString(key, defaultValue);
}

bool AdPluginSettings::ReadBool(const std::string& key, bool defaultValue) {
  try {
    return Stream().GetBool(key, defaultValue);
  } catch (const Engine::FormatException&) {
    WarnUnreadable(key);
    return defaultValue;
  }
}

int AdPluginSettings::ReadInt(const std::string& key, int defaultValue) {
  try {
    return Stream().GetInt(key, defaultValue);
  } catch (const Engine::FormatException&) {
    WarnUnreadable(key);
    return defaultValue;
  }
}

std::vector<AdZone>& AdPluginSettings::ReadZones(const std::string& key, std::vector<AdZone>& cache, bool& cached) {
  if (!cached) {
    cache = AdZone::Deserialize(Stream().GetString(key, ""));
    cached = true;
  }
  return cache;
}

void AdPluginSettings::WriteZones(const std::string& key, std::vector<AdZone> zones, std::vector<AdZone>& cache,
                                  bool& cached) {
  cache = std::move(zones);
  cached = true;
  Stream().Set(key, AdZone::Serialize(cache).c_str());
}

// ---- groups ----

AdadSettings& AdadSettings::Instance() { return InstanceOf<AdadSettings>(); }
bool AdadSettings::IsInitialized() { return AdadInitialized(); }
void AdadSettings::SetIsInitialized(bool value) { AdadInitialized() = value; }

const std::vector<std::string>& AdadSettings::BannerTokens() {
  if (!_BannerTokensRead) {
    _BannerTokens = SplitBar(Stream().GetString("BNADADTOKEN", ""));
    _BannerTokensRead = true;
  }
  return _BannerTokens;
}

void AdadSettings::SetBannerTokens(std::vector<std::string> tokens) {
  _BannerTokens = std::move(tokens);
  _BannerTokensRead = true;
  Stream().Set("BNADADTOKEN", JoinBar(_BannerTokens).c_str());
}

AdmobSettings& AdmobSettings::Instance() { return InstanceOf<AdmobSettings>(); }
AdPlaySettings& AdPlaySettings::Instance() { return InstanceOf<AdPlaySettings>(); }
BannerSettings& BannerSettings::Instance() { return InstanceOf<BannerSettings>(); }
MagnetSettings& MagnetSettings::Instance() { return InstanceOf<MagnetSettings>(); }
ParsHubSettings& ParsHubSettings::Instance() { return InstanceOf<ParsHubSettings>(); }
TaplighSettings& TaplighSettings::Instance() { return InstanceOf<TaplighSettings>(); }
TapsellSettings& TapsellSettings::Instance() { return InstanceOf<TapsellSettings>(); }
bool TapsellSettings::IsInitialized() { return TapsellInitialized(); }
void TapsellSettings::SetIsInitialized(bool value) { TapsellInitialized() = value; }
OrvelADsSettings& OrvelADsSettings::Instance() { return InstanceOf<OrvelADsSettings>(); }

namespace {
std::string FindId(const std::vector<AdZone>& zones, const std::string& name) {
  for (const AdZone& z : zones) {
    if (z.Name() == name) return z.Id();
  }
  return {};
}
}  // namespace

std::string TapsellSettings::GetZoneId(const std::string& zoneName) { return FindId(Zones(), zoneName); }
std::string OrvelADsSettings::GetPlacementId(const std::string& placeName) { return FindId(Placements(), placeName); }

void ResetAdSettingsForTests() {
  Slot<AdadSettings>().reset();
  Slot<AdmobSettings>().reset();
  Slot<AdPlaySettings>().reset();
  Slot<BannerSettings>().reset();
  Slot<MagnetSettings>().reset();
  Slot<ParsHubSettings>().reset();
  Slot<TaplighSettings>().reset();
  Slot<TapsellSettings>().reset();
  Slot<OrvelADsSettings>().reset();
  AdadInitialized() = false;
  TapsellInitialized() = false;
}

}  // namespace Tarvo::Advertisement
