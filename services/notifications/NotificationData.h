// NotificationData: the server's notes to the maker's apps ("notification.xml"
// on the game-data server, "NotificationList.xml" in the ad folder): title, text,
// an optional picture and link, a date window and one language, with the
// device's read flag. Records follow the saved-record pattern: setters mark
// dirty on a change (LinkType, Language and the dates on every assignment),
// IsDirty asks the notes and their dates, loading leaves them clean. An absent
// date has year 0. Empty slots stay empty until NotificationManager::Validate
// drops them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/LinkType.h"
#include "ads/MarketUtility.h"
#include "io/DateTime.h"
#include "services/servercontrol/ServerRecord.h"

namespace Tarvo::Advertisement {

class NotificationData final : public ServerControl::ServerRecord {
 public:
  using Language = Framework::LocalizationLanguage;
  using DateTime = Framework::IO::DateTime;

  class Notification final : public ServerControl::ServerRecord {
   public:
    static std::shared_ptr<Notification> CreateNotification() { return std::make_shared<Notification>(); }
    int Id() const { return _Id; }
    void SetId(int v) { SetField(_Id, v); }
    const std::string& AppId() const { return _AppId; }
    void SetAppId(std::string v) { SetField(_AppId, std::move(v)); }
    const std::vector<MarketType>& Markets() const { return _Markets; }
    void SetMarkets(std::vector<MarketType> v) { SetField(_Markets, std::move(v)); }
    const std::string& Title() const { return _Title; }
    void SetTitle(std::string v) { SetField(_Title, std::move(v)); }
    const std::string& Text() const { return _Text; }
    void SetText(std::string v) { SetField(_Text, std::move(v)); }
    const std::string& Link() const { return _Link; }
    void SetLink(std::string v) { SetField(_Link, std::move(v)); }
    Advertisement::LinkType GetLinkType() const { return _LinkType; }
    void SetLinkType(Advertisement::LinkType v) { SetAlways(_LinkType, v); }
    const std::string& ImageUrl() const { return _ImageUrl; }
    void SetImageUrl(std::string v) { SetField(_ImageUrl, std::move(v)); }
    bool ForceShow() const { return _ForceShow; }
    void SetForceShow(bool v) { SetField(_ForceShow, v); }
    const std::string& ImageName() const { return _ImageName; }
    void SetImageName(std::string v) { SetField(_ImageName, std::move(v)); }
    bool Read() const { return _Read; }
    void SetRead(bool v) { SetField(_Read, v); }
    const DateTime& StartDate() const { return _StartDate; }
    void SetStartDate(const DateTime& v) { SetAlways(_StartDate, v); }
    const DateTime& EndDate() const { return _EndDate; }
    void SetEndDate(const DateTime& v) { SetAlways(_EndDate, v); }
    int LineCount() const { return _LineCount; }
    void SetLineCount(int v) { SetField(_LineCount, v); }
    Language GetLanguage() const { return _Language; }
    void SetLanguage(Language v) { SetAlways(_Language, v); }
    const std::string& Button() const { return _Button; }
    void SetButton(std::string v) { SetField(_Button, std::move(v)); }

    bool IsDirty() const override { return _IsDirty || _StartDate.IsDirty() || _EndDate.IsDirty(); }
    void ClearDirtyAll() override {
      _IsDirty = false;
      _StartDate.ClearDirty();
      _EndDate.ClearDirty();
    }
    SERVER_RECORD_STREAMS

   private:
    int _Id = 0;
    std::string _AppId;
    std::vector<MarketType> _Markets;
    std::string _Title;
    std::string _Text;
    std::string _Link;
    Advertisement::LinkType _LinkType = Advertisement::LinkType::Default;
    std::string _ImageUrl;
    bool _ForceShow = false;
    std::string _ImageName;
    bool _Read = false;
    DateTime _StartDate;  // year 0: absent
    DateTime _EndDate;
    int _LineCount = 0;
    Language _Language = Language::English;
    std::string _Button;
  };

  static std::shared_ptr<NotificationData> CreateNotificationData() { return std::make_shared<NotificationData>(); }

  const std::vector<std::shared_ptr<Notification>>& Notifications() const { return _Notifications; }
  void SetNotifications(std::vector<std::shared_ptr<Notification>> v) { SetField(_Notifications, std::move(v)); }

  bool IsDirty() const override { return _IsDirty || AnyDirty(_Notifications); }
  void ClearDirtyAll() override {
    _IsDirty = false;
    ClearAll(_Notifications);
  }
  SERVER_RECORD_STREAMS

 private:
  std::vector<std::shared_ptr<Notification>> _Notifications;
};

}  // namespace Tarvo::Advertisement
