// InterstitialData: the mediation configuration that the maker's game-data
// server serves as "interstitial.xml" (the XML save form, root "Root"). One
// entry per app, picked by id; each lists service priorities and cache flags,
// zone caps and the chance flag. Reference records: arrays hold shared_ptr
// slots, and a slot the file leaves empty is skipped by the reader of the data.
// Within a record elements may come in any order; unknown ones are ignored; a
// missing one keeps its default; a whole number that does not parse (a
// fraction too) reads as 0.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "io/IStreamable.h"

namespace Tarvo::Advertisement {

class InterstitialData final : public Framework::IO::IStreamable {
 public:
  class Service final : public Framework::IO::IStreamable {
   public:
    std::string Name;
    int Priority = 0;
    bool CacheEnable = true;
    static std::shared_ptr<Service> CreateService() { return std::make_shared<Service>(); }
    void Save(Framework::IO::IXmlElement& e, Framework::IO::XmlSaveStream& s) const override;
    void Save(Framework::IO::BinarySaveStream& s) const override;
    void Load(Framework::IO::IXmlElement& e, Framework::IO::XmlLoadStream& s) override;
    void Load(Framework::IO::BinaryLoadStream& s) override;
  };

  class Zone final : public Framework::IO::IStreamable {
   public:
    std::string Name;
    int MaxDaily = 0;
    static std::shared_ptr<Zone> CreateZone() { return std::make_shared<Zone>(); }
    void Save(Framework::IO::IXmlElement& e, Framework::IO::XmlSaveStream& s) const override;
    void Save(Framework::IO::BinarySaveStream& s) const override;
    void Load(Framework::IO::IXmlElement& e, Framework::IO::XmlLoadStream& s) override;
    void Load(Framework::IO::BinaryLoadStream& s) override;
  };

  class Game final : public Framework::IO::IStreamable {
   public:
    std::string Name;  // descriptive only
    std::string Id;
    std::vector<std::shared_ptr<InterstitialData::Service>> Services;
    std::vector<std::shared_ptr<InterstitialData::Zone>> Zones;
    bool UsePriorityAsChance = false;
    static std::shared_ptr<Game> CreateGame() { return std::make_shared<Game>(); }
    void Save(Framework::IO::IXmlElement& e, Framework::IO::XmlSaveStream& s) const override;
    void Save(Framework::IO::BinarySaveStream& s) const override;
    void Load(Framework::IO::IXmlElement& e, Framework::IO::XmlLoadStream& s) override;
    void Load(Framework::IO::BinaryLoadStream& s) override;
  };

  std::vector<std::shared_ptr<Game>> Games;

  static std::shared_ptr<InterstitialData> CreateInterstitialData() { return std::make_shared<InterstitialData>(); }
  // The first game with that id; nullptr when none has it.
  const Game* FindGame(const std::string& id) const;

  void Save(Framework::IO::IXmlElement& e, Framework::IO::XmlSaveStream& s) const override;
  void Save(Framework::IO::BinarySaveStream& s) const override;
  void Load(Framework::IO::IXmlElement& e, Framework::IO::XmlLoadStream& s) override;
  void Load(Framework::IO::BinaryLoadStream& s) override;
};

}  // namespace Tarvo::Advertisement
