/*
 * Saves and loads the tree of price records as XML and as binary data, and tracks changes in it. A
 * PriceCollection holds games, a game holds its offers and buy packages, and an offer holds
 * packages, a start, an end and descriptions. BuyPackage, OffPackage, OffPrice and Game each
 * describe their members once in Fields(), which both formats use for saving and loading.
 * BuyPackageCollection and PriceCollection hold a single array and handle it directly. The Load
 * methods here finish with ClearDirty.
 */
#include "services/servercontrol/PriceCollection.h"

#include <tuple>

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/FieldList.h"
#include "io/IXmlElement.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace Tarvo::ServerControl {

namespace IO = Tarvo::Framework::IO;
using namespace IO::FieldList;

using BuyPackage = PriceCollection::BuyPackage;
using OffPackage = PriceCollection::OffPackage;
using OffDescription = PriceCollection::OffDescription;
using OffPrice = PriceCollection::OffPrice;
using Game = PriceCollection::Game;
using BuyPackageCollection = PriceCollection::BuyPackageCollection;

// ---- BuyPackage -------------------------------------------------------------------------------

const auto& BuyPackage::Fields() {
  // The one description of a package for all four Save and Load overloads: a member added here
  // enters both formats, and one left out is neither saved nor loaded. The return type is deduced
  // from this tuple, so the definition must stand above the methods that call it. Being static,
  // the tuple outlives the call and can be returned by reference.
  static constexpr auto fields = std::tuple{
      Field("ID", &BuyPackage::_Id),
      Field("CS", &BuyPackage::_Credits),
      Field("PR", &BuyPackage::_Price),
      Field("EX", &BuyPackage::_Extra)};
  return fields;
}

void BuyPackage::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const { SaveFields(*this, e, stream, Fields()); }

void BuyPackage::Save(IO::BinarySaveStream& stream) const { SaveFields(*this, stream, Fields()); }

void BuyPackage::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  LoadFields(*this, e, stream, Fields());
  // Comes after the fields, so that whatever filling them marked as changed is cleared again. If
  // loading throws, this line is not reached.
  ClearDirty();
}

void BuyPackage::Load(IO::BinaryLoadStream& stream) {
  ReadToEnd([&] { LoadFields(*this, stream, Fields()); });
  ClearDirty();
}

// ---- OffPackage -------------------------------------------------------------------------------

const auto& OffPackage::Fields() {
  static constexpr auto fields = std::tuple{
      Field("N", &OffPackage::_Name),
      Field("PR", &OffPackage::_Price),
      Field("PE", &OffPackage::_Percent)};
  return fields;
}

void OffPackage::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const { SaveFields(*this, e, stream, Fields()); }

void OffPackage::Save(IO::BinarySaveStream& stream) const { SaveFields(*this, stream, Fields()); }

void OffPackage::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  LoadFields(*this, e, stream, Fields());
  ClearDirty();
}

void OffPackage::Load(IO::BinaryLoadStream& stream) {
  ReadToEnd([&] { LoadFields(*this, stream, Fields()); });
  ClearDirty();
}

// ---- OffPrice ---------------------------------------------------------------------------------

bool OffPrice::IsDirty() const {
  // A change deep in an offer counts without touching the offer's own flag: a new price in one
  // package makes that package dirty, and with it the offer.
  return _IsDirty || AnyDirty(_Packages) || _Start.IsDirty() || _End.IsDirty() || AnyDirty(_Descriptions);
}

// Has to cover the same five parts as IsDirty. With one left out, an offer could still report a
// change straight after being cleared.
void OffPrice::ClearDirtyAll() {
  _IsDirty = false;
  ClearAll(_Packages);
  _Start.ClearDirtyAll();
  _End.ClearDirtyAll();
  ClearAll(_Descriptions);
}

const auto& OffPrice::Fields() {
  // Only the name is a plain value here. The nested records come with the function that creates
  // them, one for each of the two dates and one for the elements of each array.
  static constexpr auto fields = std::tuple{
      Field("Name", &OffPrice::_Name),
      Records("PKS", &OffPrice::_Packages, &OffPackage::CreateOffPackage),
      Record("S", &OffPrice::_Start, &DateTime::CreateDateTime),
      Record("E", &OffPrice::_End, &DateTime::CreateDateTime),
      Records("Descriptions", &OffPrice::_Descriptions, &OffDescription::CreateOffDescription)};
  return fields;
}

void OffPrice::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const { SaveFields(*this, e, stream, Fields()); }

void OffPrice::Save(IO::BinarySaveStream& stream) const { SaveFields(*this, stream, Fields()); }

void OffPrice::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  LoadFields(*this, e, stream, Fields());
  ClearDirty();
}

void OffPrice::Load(IO::BinaryLoadStream& stream) {
  ReadToEnd([&] { LoadFields(*this, stream, Fields()); });
  ClearDirty();
}

// ---- Game -------------------------------------------------------------------------------------

void Game::ClearDirtyAll() {
  // The flag covers only the game itself; offers and packages carry their own, so both arrays are
  // cleared along with it.
  _IsDirty = false;
  ClearAll(_Offs);
  ClearAll(_Packages);
}

const auto& Game::Fields() {
  // Offers (OS) and buy packages (PS) are separate arrays of different record types, each with its
  // own create function.
  static constexpr auto fields = std::tuple{
      Field("NM", &Game::_Name),
      Field("ID", &Game::_Id),
      Records("OS", &Game::_Offs, &OffPrice::CreateOffPrice),
      Records("PS", &Game::_Packages, &BuyPackage::CreateBuyPackage)};
  return fields;
}

void Game::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const { SaveFields(*this, e, stream, Fields()); }

void Game::Save(IO::BinarySaveStream& stream) const { SaveFields(*this, stream, Fields()); }

void Game::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  LoadFields(*this, e, stream, Fields());
  ClearDirty();
}

void Game::Load(IO::BinaryLoadStream& stream) {
  ReadToEnd([&] { LoadFields(*this, stream, Fields()); });
  ClearDirty();
}

// ---- BuyPackageCollection ---------------------------------------------------------------------

void BuyPackageCollection::ClearDirtyAll() {
  _IsDirty = false;
  ClearAll(_Packs);
}

void BuyPackageCollection::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const {
  // The name must match the one that the XML Load looks for, or the saved array would be passed
  // over.
  e.AppendChild(stream.Create("Packs", _Packs));
}

void BuyPackageCollection::Save(IO::BinarySaveStream& stream) const { stream.Write(_Packs); }

void BuyPackageCollection::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  // Children with other names are skipped. Without a "Packs" child the present array stays as it
  // is, and if there were several, the last would win.
  for (IO::IXmlElement& child : e.Children()) {
    if (child.Name() == "Packs") _Packs = stream.ReadSavableArray<BuyPackage>(child, &BuyPackage::CreateBuyPackage);
  }
  ClearDirty();
}

void BuyPackageCollection::Load(IO::BinaryLoadStream& stream) {
  // The binary form carries no name: the array is all that Save writes, so Load has to read
  // exactly that and nothing before it.
  ReadToEnd([&] { _Packs = stream.ReadSavableArray<BuyPackage>(&BuyPackage::CreateBuyPackage); });
  ClearDirty();
}

// ---- PriceCollection --------------------------------------------------------------------------

void PriceCollection::ClearDirtyAll() {
  _IsDirty = false;
  ClearAll(_Games);
}

void PriceCollection::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const {
  // This element holds the whole catalogue, since each game saves its own offers and packages
  // below it.
  e.AppendChild(stream.Create("GS", _Games));
}

void PriceCollection::Save(IO::BinarySaveStream& stream) const { stream.Write(_Games); }

void PriceCollection::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  for (IO::IXmlElement& child : e.Children()) {
    // The array read replaces the former games as a whole; nothing is merged by id. An element
    // without a "GS" child leaves them in place.
    if (child.Name() == "GS") _Games = stream.ReadSavableArray<Game>(child, &Game::CreateGame);
  }
  ClearDirty();
}

void PriceCollection::Load(IO::BinaryLoadStream& stream) {
  // Mirrors the binary Save, which writes this one array; anything added there must be read here
  // in the same order.
  ReadToEnd([&] { _Games = stream.ReadSavableArray<Game>(&Game::CreateGame); });
  ClearDirty();
}

}  // namespace Tarvo::ServerControl
