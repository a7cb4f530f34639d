#include "services/PriceCollection.h"

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/IXmlElement.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace Tarvo::ServerControl {

namespace IO = Tarvo::Framework::IO;

using BuyPackage = PriceCollection::BuyPackage;
using OffPackage = PriceCollection::OffPackage;
using OffDescription = PriceCollection::OffDescription;
using OffPrice = PriceCollection::OffPrice;
using Game = PriceCollection::Game;
using BuyPackageCollection = PriceCollection::BuyPackageCollection;

// ---- BuyPackage -------------------------------------------------------------------------------

void BuyPackage::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const {
  e.AppendChild(stream.Create("ID", _Id));
  e.AppendChild(stream.Create("CS", _Credits));
  e.AppendChild(stream.Create("PR", _Price));
  e.AppendChild(stream.Create("EX", _Extra));
}

void BuyPackage::Save(IO::BinarySaveStream& stream) const {
  stream.Write(_Id);
  stream.Write(_Credits);
  stream.Write(_Price);
  stream.Write(_Extra);
}

void BuyPackage::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  for (IO::IXmlElement& child : e.Children()) {
    const std::string& name = child.Name();
    if (name == "ID") {
      _Id = stream.ReadString(child);
    } else if (name == "CS") {
      _Credits = stream.ReadInt(child);
    } else if (name == "PR") {
      _Price = stream.ReadInt(child);
    } else if (name == "EX") {
      _Extra = stream.ReadInt(child);
    }
  }
  ClearDirty();
}

void BuyPackage::Load(IO::BinaryLoadStream& stream) {
  ReadToEnd([&] {
    _Id = stream.ReadString().value_or("");
    _Credits = stream.ReadInt();
    _Price = stream.ReadInt();
    _Extra = stream.ReadInt();
  });
  ClearDirty();
}

// ---- OffPackage -------------------------------------------------------------------------------

void OffPackage::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const {
  e.AppendChild(stream.Create("N", _Name));
  e.AppendChild(stream.Create("PR", _Price));
  e.AppendChild(stream.Create("PE", _Percent));
}

void OffPackage::Save(IO::BinarySaveStream& stream) const {
  stream.Write(_Name);
  stream.Write(_Price);
  stream.Write(_Percent);
}

void OffPackage::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  for (IO::IXmlElement& child : e.Children()) {
    const std::string& name = child.Name();
    if (name == "N") {
      _Name = stream.ReadString(child);
    } else if (name == "PR") {
      _Price = stream.ReadInt(child);
    } else if (name == "PE") {
      _Percent = stream.ReadInt(child);
    }
  }
  ClearDirty();
}

void OffPackage::Load(IO::BinaryLoadStream& stream) {
  ReadToEnd([&] {
    _Name = stream.ReadString().value_or("");
    _Price = stream.ReadInt();
    _Percent = stream.ReadInt();
  });
  ClearDirty();
}

// ---- OffPrice ---------------------------------------------------------------------------------

bool OffPrice::IsDirty() const {
  return _IsDirty || AnyDirty(_Packages) || _Start.IsDirty() || _End.IsDirty() || AnyDirty(_Descriptions);
}

void OffPrice::ClearDirtyAll() {
  _IsDirty = false;
  ClearAll(_Packages);
  _Start.ClearDirtyAll();
  _End.ClearDirtyAll();
  ClearAll(_Descriptions);
}

void OffPrice::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const {
  e.AppendChild(stream.Create("Name", _Name));
  e.AppendChild(stream.Create("PKS", _Packages));
  e.AppendChild(stream.Create("S", _Start));
  e.AppendChild(stream.Create("E", _End));
  e.AppendChild(stream.Create("Descriptions", _Descriptions));
}

void OffPrice::Save(IO::BinarySaveStream& stream) const {
  stream.Write(_Name);
  stream.Write(_Packages);
  stream.Write(_Start);
  stream.Write(_End);
  stream.Write(_Descriptions);
}

void OffPrice::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  for (IO::IXmlElement& child : e.Children()) {
    const std::string& name = child.Name();
    if (name == "Name") {
      _Name = stream.ReadString(child);
    } else if (name == "PKS") {
      _Packages = stream.ReadSavableArray<OffPackage>(child, &OffPackage::CreateOffPackage);
    } else if (name == "S") {
      _Start = stream.ReadSavable<DateTime>(child, &DateTime::CreateDateTime);
    } else if (name == "E") {
      _End = stream.ReadSavable<DateTime>(child, &DateTime::CreateDateTime);
    } else if (name == "Descriptions") {
      _Descriptions = stream.ReadSavableArray<OffDescription>(child, &OffDescription::CreateOffDescription);
    }
  }
  ClearDirty();
}

void OffPrice::Load(IO::BinaryLoadStream& stream) {
  ReadToEnd([&] {
    _Name = stream.ReadString().value_or("");
    _Packages = stream.ReadSavableArray<OffPackage>(&OffPackage::CreateOffPackage);
    _Start = stream.ReadSavable<DateTime>(&DateTime::CreateDateTime);
    _End = stream.ReadSavable<DateTime>(&DateTime::CreateDateTime);
    _Descriptions = stream.ReadSavableArray<OffDescription>(&OffDescription::CreateOffDescription);
  });
  ClearDirty();
}

// ---- Game -------------------------------------------------------------------------------------

void Game::ClearDirtyAll() {
  _IsDirty = false;
  ClearAll(_Offs);
  ClearAll(_Packages);
}

void Game::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const {
  e.AppendChild(stream.Create("NM", _Name));
  e.AppendChild(stream.Create("ID", _Id));
  e.AppendChild(stream.Create("OS", _Offs));
  e.AppendChild(stream.Create("PS", _Packages));
}

void Game::Save(IO::BinarySaveStream& stream) const {
  stream.Write(_Name);
  stream.Write(_Id);
  stream.Write(_Offs);
  stream.Write(_Packages);
}

void Game::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  for (IO::IXmlElement& child : e.Children()) {
    const std::string& name = child.Name();
    if (name == "NM") {
      _Name = stream.ReadString(child);
    } else if (name == "ID") {
      _Id = stream.ReadString(child);
    } else if (name == "OS") {
      _Offs = stream.ReadSavableArray<OffPrice>(child, &OffPrice::CreateOffPrice);
    } else if (name == "PS") {
      _Packages = stream.ReadSavableArray<BuyPackage>(child, &BuyPackage::CreateBuyPackage);
    }
  }
  ClearDirty();
}

void Game::Load(IO::BinaryLoadStream& stream) {
  ReadToEnd([&] {
    _Name = stream.ReadString().value_or("");
    _Id = stream.ReadString().value_or("");
    _Offs = stream.ReadSavableArray<OffPrice>(&OffPrice::CreateOffPrice);
    _Packages = stream.ReadSavableArray<BuyPackage>(&BuyPackage::CreateBuyPackage);
  });
  ClearDirty();
}

// ---- BuyPackageCollection ---------------------------------------------------------------------

void BuyPackageCollection::ClearDirtyAll() {
  _IsDirty = false;
  ClearAll(_Packs);
}

void BuyPackageCollection::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const {
  e.AppendChild(stream.Create("Packs", _Packs));
}

void BuyPackageCollection::Save(IO::BinarySaveStream& stream) const { stream.Write(_Packs); }

void BuyPackageCollection::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  for (IO::IXmlElement& child : e.Children()) {
    if (child.Name() == "Packs") _Packs = stream.ReadSavableArray<BuyPackage>(child, &BuyPackage::CreateBuyPackage);
  }
  ClearDirty();
}

void BuyPackageCollection::Load(IO::BinaryLoadStream& stream) {
  ReadToEnd([&] { _Packs = stream.ReadSavableArray<BuyPackage>(&BuyPackage::CreateBuyPackage); });
  ClearDirty();
}

// ---- PriceCollection --------------------------------------------------------------------------

void PriceCollection::ClearDirtyAll() {
  _IsDirty = false;
  ClearAll(_Games);
}

void PriceCollection::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const {
  e.AppendChild(stream.Create("GS", _Games));
}

void PriceCollection::Save(IO::BinarySaveStream& stream) const { stream.Write(_Games); }

void PriceCollection::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  for (IO::IXmlElement& child : e.Children()) {
    if (child.Name() == "GS") _Games = stream.ReadSavableArray<Game>(child, &Game::CreateGame);
  }
  ClearDirty();
}

void PriceCollection::Load(IO::BinaryLoadStream& stream) {
  ReadToEnd([&] { _Games = stream.ReadSavableArray<Game>(&Game::CreateGame); });
  ClearDirty();
}

}  // namespace Tarvo::ServerControl
