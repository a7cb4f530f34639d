// PriceManager: the scene singleton that downloads the price catalogue
// ("offprice.xml" of the game-data server at Url) 3 s of scaled time after
// start and then every Interval seconds of real time, keeps the last one it read
// in the preference entry "OFFSPACKS" (rewritten on every read, read back at the
// next creation), picks the discount window running now for this app and
// answers the price queries of the store screens.
//
// This app's entry: the first game whose Id is AppSetting's MarketAppId, else
// the first whose Id is its AppId. Now: UniversalTime's network time when a
// network clock exists, else the device's local time; window bounds are
// compared with it as plain calendar values, both inclusive. The first window
// of the entry that covers now is the active one; it is chosen at start, after
// every download attempt and after a catalogue is read. Every query that reads
// the active window (HasOff, GetPrice with checkForOff, GetOffPercent,
// GetOffDescription, TimeUntilEndOfCurrentOff) first drops it once now is past
// its end, so an ended discount is never quoted.
//
// Timer: 3 s scaled after start; Interval (600) s real after a successful
// attempt, 60 s real after a failed one. A catalogue that does not read (bad
// XML, no "Root", an empty slot in GS, OS or PKS) is logged at information
// level and the one in force stays. Without an instance every query answers
// empty: 0, false, nullptr, "", 0001-01-01 00:00:00.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "io/DateTime.h"
#include "services/servercontrol/PriceCollection.h"
#include "services/servercontrol/ServerContentManager.h"

namespace Tarvo::ServerControl {

class PriceManager : public ServerContentManager {
 public:
  using SystemDateTime = Tarvo::Framework::IO::SystemDateTime;
  static constexpr const char* OFFSKEY = "OFFSPACKS";
  static constexpr float StartDelay = 3.0f;

  // Seconds of real time between successful downloads; set where the component is placed.
  float Interval = 600.0f;

  static int GetPrice(std::string_view productId, bool checkForOff);
  static int GetOffPercent(std::string_view productId);
  static bool HasOff();
  static bool HasOff(std::string_view productId);
  // The regular package of this app with that Id; nullptr when none.
  static std::shared_ptr<PriceCollection::BuyPackage> GetPackage(std::string_view productId);
  static std::string GetOffDescription();
  static SystemDateTime StartCurrentOff();
  static SystemDateTime EndCurrentOff();
  static float TimeUntilEndOfCurrentOff();
  static bool IsServerLoading();
  // Arms the instance's timer for 0 s unless it downloads; nothing without an instance.
  static void LoadServer();

  static PriceManager* Instance();
  static void ResetForTests();  // forgets the instance
  const std::shared_ptr<PriceCollection>& Collection() const { return _Collection; }
  const std::shared_ptr<PriceCollection::OffPrice>& ActiveOff() const { return _ActiveOff; }

  // Validation before a catalogue is put in force: an empty slot in GS, OS or PKS
  // fails (Engine::FormatException); a date never set becomes 0001-01-01.
  static void Validate(PriceCollection& collection);
  // The time the windows are compared with.
  static SystemDateTime Now();

 protected:
  void Awake() override;
  void Start() override;
  void FindActiveOff();
  // Reads a downloaded catalogue; failures are logged, never thrown.
  void Load(std::string_view content);

  const char* InvalidAddressMessage() const override { return "Invalid offchecker address"; }
  bool ReadReply(const GameDataReply& reply) override;
  void AttemptEnded(bool succeeded) override;

 private:
  // The active window, dropped first when now is past its end; nullptr when none.
  static std::shared_ptr<PriceCollection::OffPrice> CurrentOff();
  static std::shared_ptr<PriceCollection::OffPackage> OffPackage(std::string_view productId);

  std::shared_ptr<PriceCollection> _Collection;
  std::shared_ptr<PriceCollection::OffPrice> _ActiveOff;
};

}  // namespace Tarvo::ServerControl
