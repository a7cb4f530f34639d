// PriceCollection: the price catalogue of the maker's apps with their timed
// discount windows, as the game-data server serves it ("offprice.xml") and as
// the preference entry "OFFSPACKS" caches it. Records and their XML children
// (short codes, in order; reading accepts only these codes):
//
//   PriceCollection        GS (Games)
//   Game                   NM (Name), ID (Id), OS (Offs), PS (Packages)
//   BuyPackage             ID (Id), CS (Credits), PR (Price), EX (Extra)
//   OffPrice               Name, PKS (Packages), S (Start), E (End), Descriptions
//   OffPackage             N (Name), PR (Price), PE (Percent)
//   OffDescription         Language, Description
//   BuyPackageCollection   Packs
//
// Numbers stand in the value attribute, texts as element text, lists as record
// lists whose slots may be empty (nullptr); S and E are saved dates (child "LG",
// or "BIN"). Reading matches children in any order, ignores unknown ones and
// leaves a missing field as it was (a missing date stays year 0, not a date
// until Validate). The binary form writes the same fields in the same order;
// data that ends early ends the record there. Setters mark the record dirty only
// on a change, except SetLanguage, SetStart and SetEnd (always); IsDirty also
// asks the nested records, ClearDirtyAll clears them; loading clears the own flag.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "io/DateTime.h"
#include "services/servercontrol/ServerRecord.h"

namespace Tarvo::ServerControl {

class PriceCollection final : public ServerRecord {
 public:
  using Language = Tarvo::Framework::LocalizationLanguage;
  using DateTime = Tarvo::Framework::IO::DateTime;

  class BuyPackage final : public ServerRecord {
   public:
    static std::shared_ptr<BuyPackage> CreateBuyPackage() { return std::make_shared<BuyPackage>(); }
    const std::string& Id() const { return _Id; }
    void SetId(std::string value) { SetField(_Id, std::move(value)); }
    std::int32_t Credits() const { return _Credits; }
    void SetCredits(std::int32_t value) { SetField(_Credits, value); }
    std::int32_t Price() const { return _Price; }
    void SetPrice(std::int32_t value) { SetField(_Price, value); }
    std::int32_t Extra() const { return _Extra; }
    void SetExtra(std::int32_t value) { SetField(_Extra, value); }

    SERVER_RECORD_STREAMS

   private:
    std::string _Id;
    std::int32_t _Credits = 0;
    std::int32_t _Price = 0;
    std::int32_t _Extra = 0;
  };
  using BuyPackages = std::vector<std::shared_ptr<BuyPackage>>;

  class OffPackage final : public ServerRecord {
   public:
    static std::shared_ptr<OffPackage> CreateOffPackage() { return std::make_shared<OffPackage>(); }
    const std::string& Name() const { return _Name; }
    void SetName(std::string value) { SetField(_Name, std::move(value)); }
    std::int32_t Price() const { return _Price; }
    void SetPrice(std::int32_t value) { SetField(_Price, value); }
    std::int32_t Percent() const { return _Percent; }
    void SetPercent(std::int32_t value) { SetField(_Percent, value); }

    SERVER_RECORD_STREAMS

   private:
    std::string _Name;
    std::int32_t _Price = 0;
    std::int32_t _Percent = 0;
  };

  class OffDescription final : public LanguageDescription {
   public:
    static std::shared_ptr<OffDescription> CreateOffDescription() { return std::make_shared<OffDescription>(); }
  };

  class OffPrice final : public ServerRecord {
   public:
    static std::shared_ptr<OffPrice> CreateOffPrice() { return std::make_shared<OffPrice>(); }
    const std::string& Name() const { return _Name; }
    void SetName(std::string value) { SetField(_Name, std::move(value)); }
    const std::vector<std::shared_ptr<OffPackage>>& Packages() const { return _Packages; }
    void SetPackages(std::vector<std::shared_ptr<OffPackage>> value) { SetField(_Packages, std::move(value)); }
    const DateTime& Start() const { return _Start; }
    void SetStart(const DateTime& value) { SetAlways(_Start, value); }
    const DateTime& End() const { return _End; }
    void SetEnd(const DateTime& value) { SetAlways(_End, value); }
    const std::vector<std::shared_ptr<OffDescription>>& Descriptions() const { return _Descriptions; }
    void SetDescriptions(std::vector<std::shared_ptr<OffDescription>> value) {
      SetField(_Descriptions, std::move(value));
    }
    // For the catalogue's validation: a date never set becomes the earliest date.
    DateTime& MutableStart() { return _Start; }
    DateTime& MutableEnd() { return _End; }

    bool IsDirty() const override;
    void ClearDirtyAll() override;
    SERVER_RECORD_STREAMS

   private:
    std::string _Name;
    std::vector<std::shared_ptr<OffPackage>> _Packages;
    DateTime _Start;
    DateTime _End;
    std::vector<std::shared_ptr<OffDescription>> _Descriptions;
  };

  class Game final : public ServerRecord {
   public:
    static std::shared_ptr<Game> CreateGame() { return std::make_shared<Game>(); }
    const std::string& Name() const { return _Name; }
    void SetName(std::string value) { SetField(_Name, std::move(value)); }
    const std::string& Id() const { return _Id; }
    void SetId(std::string value) { SetField(_Id, std::move(value)); }
    const std::vector<std::shared_ptr<OffPrice>>& Offs() const { return _Offs; }
    void SetOffs(std::vector<std::shared_ptr<OffPrice>> value) { SetField(_Offs, std::move(value)); }
    const BuyPackages& Packages() const { return _Packages; }
    void SetPackages(BuyPackages value) { SetField(_Packages, std::move(value)); }

    bool IsDirty() const override { return _IsDirty || AnyDirty(_Offs) || AnyDirty(_Packages); }
    void ClearDirtyAll() override;
    SERVER_RECORD_STREAMS

   private:
    std::string _Name;
    std::string _Id;
    std::vector<std::shared_ptr<OffPrice>> _Offs;
    BuyPackages _Packages;
  };

  // A separate list of packages; nothing in the price list reads it.
  class BuyPackageCollection final : public ServerRecord {
   public:
    static std::shared_ptr<BuyPackageCollection> CreateBuyPackageCollection() {
      return std::make_shared<BuyPackageCollection>();
    }
    const BuyPackages& Packs() const { return _Packs; }
    void SetPacks(BuyPackages value) { SetField(_Packs, std::move(value)); }

    bool IsDirty() const override { return _IsDirty || AnyDirty(_Packs); }
    void ClearDirtyAll() override;
    SERVER_RECORD_STREAMS

   private:
    BuyPackages _Packs;
  };

  static std::shared_ptr<PriceCollection> CreatePriceCollection() { return std::make_shared<PriceCollection>(); }

  const std::vector<std::shared_ptr<Game>>& Games() const { return _Games; }
  void SetGames(std::vector<std::shared_ptr<Game>> value) { SetField(_Games, std::move(value)); }

  bool IsDirty() const override { return _IsDirty || AnyDirty(_Games); }
  void ClearDirtyAll() override;
  SERVER_RECORD_STREAMS

 private:
  std::vector<std::shared_ptr<Game>> _Games;
};

}  // namespace Tarvo::ServerControl
