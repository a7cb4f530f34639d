// A game's profile for tests and the fuzz target: the base profile with a small
// user-data record (one score) that Validate always provides.
#pragma once

#include <cstdint>
#include <memory>

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/IXmlElement.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"
#include "savegame/ProfileRecords.h"

namespace Tarvo::Framework::Testing {

// The game's own record: one score.
class TestUserData final : public IO::ISavable {
 public:
  std::int32_t Score = 0;
  bool dirty = false;
  bool IsDirty() const override { return dirty; }
  void SetDirty() override { dirty = true; }
  void ClearDirty() override { dirty = false; }
  void ClearDirtyAll() override { dirty = false; }
  void Save(IO::IXmlElement& e, IO::XmlSaveStream& s) const override { e.AppendChild(s.Create("Sc", Score)); }
  void Save(IO::BinarySaveStream& s) const override { s.Write(Score); }
  void Load(IO::IXmlElement& e, IO::XmlLoadStream& s) override {
    for (IO::IXmlElement& c : e.Children()) {
      if (c.Name() == "Sc") Score = s.ReadInt(c);
    }
  }
  void Load(IO::BinaryLoadStream& s) override { Score = s.ReadInt(); }
};

class TestProfile final : public IO::Profile {
 public:
  std::shared_ptr<IO::ISavable> CreateUserData() const override { return std::make_shared<TestUserData>(); }
  void Validate() override {
    Profile::Validate();
    if (!UserData()) SetUserData(CreateUserData());
  }
  TestUserData& Data() const { return static_cast<TestUserData&>(*UserData()); }
};

}  // namespace Tarvo::Framework::Testing
