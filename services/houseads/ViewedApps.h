// ViewedApps: the house-ad openings counted on this device, kept as XML text in
// the preference entry "ZQADVViewedGAMES" (root "Root", the record list "Apps",
// each entry's "Name" as text and "Count" in "V"). One entry per app ever opened;
// Count is the openings since the last accepted view report. Records follow the
// saved-record pattern: setters mark dirty on a change, loading leaves them clean.
// Empty slots of a loaded list are kept out by FindApp and the report.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/servercontrol/ServerRecord.h"

namespace Tarvo::Advertisement {

class ViewedApps final : public ServerControl::ServerRecord {
 public:
  class App final : public ServerControl::ServerRecord {
   public:
    static std::shared_ptr<App> CreateApp() { return std::make_shared<App>(); }
    const std::string& Name() const { return _Name; }
    void SetName(std::string v) { SetField(_Name, std::move(v)); }
    int Count() const { return _Count; }
    void SetCount(int v) { SetField(_Count, v); }
    SERVER_RECORD_STREAMS

   private:
    std::string _Name;
    int _Count = 0;
  };

  static std::shared_ptr<ViewedApps> CreateViewedApps() { return std::make_shared<ViewedApps>(); }

  const std::vector<std::shared_ptr<App>>& Apps() const { return _Apps; }
  void SetApps(std::vector<std::shared_ptr<App>> v) { SetField(_Apps, std::move(v)); }
  // The first entry of that name; null when none.
  std::shared_ptr<App> FindApp(const std::string& name) const;

  bool IsDirty() const override { return _IsDirty || AnyDirty(_Apps); }
  void ClearDirtyAll() override {
    _IsDirty = false;
    ClearAll(_Apps);
  }
  SERVER_RECORD_STREAMS

 private:
  std::vector<std::shared_ptr<App>> _Apps;
};

}  // namespace Tarvo::Advertisement
