// This app's entry in a server catalogue: the first entry whose Id is
// AppSetting's store-qualified MarketAppId, else the first whose Id is its plain
// AppId, so a store-specific entry wins over the plain one. nullptr when there
// is no such entry or no AppSetting instance; empty slots are skipped.
#pragma once

#include <memory>
#include <vector>

#include "ads/AppSetting.h"
#include "services/servercontrol/ServerRecord.h"

namespace Tarvo::ServerControl {

template <class Entry>
std::shared_ptr<Entry> FindThisApp(const std::vector<std::shared_ptr<Entry>>& entries) {
  const Tarvo::Advertisement::AppSetting* app = Tarvo::Advertisement::AppSetting::Instance();
  if (app == nullptr) return nullptr;
  const auto id = [](const Entry& entry) -> const std::string& { return entry.Id(); };
  if (auto entry = FindFirst(entries, id, app->MarketAppId())) return entry;
  return FindFirst(entries, id, app->AppId);
}

}  // namespace Tarvo::ServerControl
