// NotificationManager: the singleton that keeps this app's server notes. At
// creation it reads "NotificationList.xml" from the ad folder; a second after
// start it downloads the server's list, keeps the notes for this app that have
// not ended (with the device's read flags, by Id), saves the list and fetches the
// notes' pictures. A failed list or picture tries the whole download again after
// 200 s of real time; after a complete success nothing more is fetched in the run.
//
// Lists are normalised on every read (Validate): a note without a start date is
// current from now (UTC) for 30 days, empty slots are dropped, and a note whose
// picture name would not be one file name in the ad folder is dropped with a
// warning. Dates that were absent compare as the earliest date. OpenLink opens
// web links only as http or https and store links only as MarketUtility builds
// them; anything else is refused and logged. The list file is replaced
// atomically. Url is a setting with no built-in host. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/values/TimeWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "services/notifications/NotificationData.h"

namespace Tarvo::Advertisement {

class NotificationManager : public Engine::Component {
 public:
  using Note = NotificationData::Notification;
  static constexpr int NoteDays = 30;
  static constexpr float RetryDelay = 200.0f;  // real seconds
  static constexpr const char* ListFileName = "NotificationList.xml";
  static constexpr const char* ServerPath = "/gamedata/notification.xml";

  std::string MediaId;
  std::string Url;

  static NotificationManager* Instance();
  static std::string NotificationListFilePath();

  void StartDownload();
  void StopDownload() { _StopDownload = true; }
  // Null for empty text or text that does not read (logged).
  static std::shared_ptr<NotificationData> Load(std::string_view content);
  void LoadResources(std::shared_ptr<NotificationData> newData);
  void MergeNotifications(std::shared_ptr<NotificationData> newList);
  void SaveNotificationList();
  void LoadNotificationList();
  // This app's notes in the selected language whose window holds now (both bounds included).
  std::vector<std::shared_ptr<Note>> GetNotifications() const;
  std::shared_ptr<Note> GetNotById(int id) const;
  static void OpenLink(const std::shared_ptr<Note>& notification);

  static void Validate(NotificationData& data);
  static void Validate(Note& note);

  const std::shared_ptr<NotificationData>& NotificationList() const { return _NotificationList; }
  // False as soon as the routine behind the flag has ended, even with its object switched off half-way.
  bool IsServerLoading() const { return _IsServerLoading && !_Loading.IsDone(); }
  bool IsDownloadCompleted() const { return _IsDownloadCompleted; }
  const Framework::TimeWatch& RetryTimer() const { return _RetryTW; }
  static void ResetForTests();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  virtual void LoadServerData();

  void BeginLoadServerData() { _IsServerLoading = true; }
  void EndLoadServerData() { _IsServerLoading = false; }

 private:
  void Update() override;
  Engine::Routine DownloadList();
  Engine::Routine DownloadPictures();
  bool ForThisApp(const Note& note) const;

  std::string _MarketMediaId;
  bool _IsServerLoading = false;
  Engine::RoutineHandle _Loading;  // the list or picture download behind _IsServerLoading
  bool _StopDownload = false;
  bool _IsDownloadCompleted = false;
  Framework::TimeWatch _RetryTW;
  std::shared_ptr<NotificationData> _NotificationList;
};

}  // namespace Tarvo::Advertisement
