// Minimal records for the save stream tests, shaped like the save game's save
// data (a tagged body: field 1 the active profile index, field 2 the profiles)
// and its profiles. Stand-ins only; the save game folder has the real ones.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/IStreamable.h"
#include "io/TaggedBody.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"
#include "io/testing/Price.h"

namespace Tarvo::Framework::IO::Testing {

// A plain (untagged) reference record: UserId, a price, scores.
class Profile final : public ISavable {
 public:
  std::optional<std::string> UserId = std::string("Default");
  Price Cost;
  std::vector<std::int32_t> Scores;
  bool dirty = false;

  static std::shared_ptr<Profile> CreateProfile() { return std::make_shared<Profile>(); }

  bool IsDirty() const override { return dirty; }
  void SetDirty() override { dirty = true; }
  void ClearDirty() override { dirty = false; }
  void ClearDirtyAll() override { dirty = false; }

  void Save(IXmlElement& e, XmlSaveStream& stream) const override {
    e.AppendChild(stream.Create("UserId", UserId));
    e.AppendChild(stream.Create("Cost", Cost));
    e.AppendChild(stream.Create("Scores", Scores));
  }
  void Save(BinarySaveStream& stream) const override {
    stream.Write(UserId);
    stream.Write(Cost);
    stream.Write(Scores);
  }
  void Load(IXmlElement& e, XmlLoadStream& stream) override {
    for (IXmlElement& child : e.Children()) {
      if (child.Name() == "UserId") UserId = stream.ReadString(child);
      if (child.Name() == "Cost") Cost = stream.ReadSavable<Price>(child, &Price::CreatePrice);
      if (child.Name() == "Scores") Scores = stream.ReadIntArray(child);
    }
  }
  void Load(BinaryLoadStream& stream) override {
    UserId = stream.ReadString();
    Cost = stream.ReadSavable<Price>(&Price::CreatePrice);
    Scores = stream.ReadIntArray();
  }
};

// A record with a tagged body whose length width is chosen per instance.
class SaveData final : public ISavable {
 public:
  explicit SaveData(TagLength width = TagLength::UShort) : width_(width) {}

  std::int32_t ActiveProfileIndex = 0;
  std::vector<std::shared_ptr<Profile>> Profiles;
  // Written as field 5 when set: a field that older readers do not know.
  std::optional<std::string> Extra;
  bool knowsExtra = false;  // whether this reader reads field 5
  bool dirty = true;

  bool IsDirty() const override { return dirty; }
  void SetDirty() override { dirty = true; }
  void ClearDirty() override { dirty = false; }
  void ClearDirtyAll() override { dirty = false; }

  void Save(IXmlElement& e, XmlSaveStream& stream) const override {
    e.AppendChild(stream.Create("API", ActiveProfileIndex));
    e.AppendChild(stream.Create("Profiles", Profiles));
  }
  void Save(BinarySaveStream& stream) const override {
    TaggedBodyWriter w(stream, width_);
    w.Field(1, [&](BinarySaveStream& s) { s.Write(ActiveProfileIndex); });
    if (Extra) w.Field(5, [&](BinarySaveStream& s) { s.Write(Extra); });
    w.Field(2, [&](BinarySaveStream& s) { s.Write(Profiles); });
    w.End();
  }
  void Load(IXmlElement& e, XmlLoadStream& stream) override {
    for (IXmlElement& child : e.Children()) {
      if (child.Name() == "API") ActiveProfileIndex = stream.ReadInt(child);
      if (child.Name() == "Profiles") Profiles = stream.ReadSavableArray<Profile>(child, &Profile::CreateProfile);
    }
  }
  void Load(BinaryLoadStream& stream) override {
    TaggedBodyReader::Read(
        stream,
        [&](std::uint8_t id, BinaryLoadStream& s) {
          if (id == 1) ActiveProfileIndex = s.ReadInt();
          if (id == 2) Profiles = s.ReadSavableArray<Profile>(&Profile::CreateProfile);
          if (id == 5 && knowsExtra) Extra = s.ReadString();
        },
        width_);
    ClearDirty();
  }

 private:
  TagLength width_;
};

}  // namespace Tarvo::Framework::IO::Testing
