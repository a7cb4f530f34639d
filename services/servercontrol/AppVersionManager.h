// AppVersionManager: the scene singleton that downloads the version catalogue
// ("appversion.xml" of the game-data server at Url) once a run, 2 s of scaled
// time after start, and answers the upgrade queries for this app. This app's
// entry is the first whose Id is AppSetting's MarketAppId, else the first whose
// Id is its AppId. A catalogue that announces a version newer than the running
// one is kept in the preference entry "APPVSKS" and read back at the next
// creation; one that announces none leaves the entry as it was.
//
// Timer: 2 s scaled after start; 60 s real after a failed attempt (without
// limit); none after a successful one (LoadServer or Retry arm it again).
// A catalogue that does not read (bad XML, no "Root", an empty slot in Apps) is
// logged at information level; the one in force stays and no retry follows.
// An unreadable cache is logged and the empty catalogue stays in force.
//
// Class-level queries read the first live instance and answer as without one
// when there is none (CurrentVersion 1, LastVersion 1, MinVersion 0, no new
// version, no forced upgrade, loaded, two empty texts). A later manager at the
// scene root destroys its object; one below a parent stays and is not read.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/servercontrol/AppVersionData.h"
#include "services/servercontrol/ServerContentManager.h"

namespace Tarvo::ServerControl {

class AppVersionManager : public ServerContentManager {
 public:
  static constexpr const char* APPVKEY = "APPVSKS";
  static constexpr float StartDelay = 2.0f;

  struct VersionDescription {
    std::string Version;
    std::string Description;
  };

  static int CurrentVersion();
  static int LastVersion();
  static int MinVersion();
  static bool HasNewVersion() { return CurrentVersion() < LastVersion(); }
  static bool ForceUpgradeToThisVersion() { return CurrentVersion() < MinVersion(); }
  static VersionDescription GetDescription();
  static bool IsServerLoading();
  static bool IsServerLoaded();
  // Arms the instance's timer for 0 s unless it downloads; nothing without an instance.
  static void LoadServer();

  static AppVersionManager* Instance();
  static void ResetForTests();  // forgets the instance
  const std::shared_ptr<AppVersionData>& Data() const { return _Data; }

  // Validation before a catalogue is put in force: an empty slot in Apps fails
  // (Engine::FormatException); nothing else is checked.
  static void Validate(const AppVersionData& data);

 protected:
  void Awake() override;
  void Start() override;
  // Reads a downloaded catalogue; failures are logged, never thrown.
  void Load(std::string_view content);

  const char* InvalidAddressMessage() const override { return "Invalid appversion address"; }
  bool ReadReply(const GameDataReply& reply) override;
  void AttemptEnded(bool succeeded) override;

 private:
  // This app's entry in data; nullptr when there is none or no AppSetting.
  static std::shared_ptr<AppVersionData::App> FindApp(const AppVersionData& data);
  int LastVersionOf(const AppVersionData& data) const;

  int _VersionCode = 0;
  std::shared_ptr<AppVersionData> _Data;
  bool _IsServerLoaded = false;
};

}  // namespace Tarvo::ServerControl
