/*
 * Maps the house-ad catalogue and its nested records to and from XML and a binary form. For a
 * record type, one Fields table pairs element names with members, and the two Save and two Load
 * methods hand that same table to SaveFields or LoadFields, so the directions cannot drift apart.
 * The root table leads to apps, media and pages, and the app table leads on to descriptions and
 * identifiers. A load ends by clearing the dirty marks, because filling members is not an edit;
 * records that hold other records clear the nested ones too.
 */
#include "services/houseads/AdvertisementData.h"

#include <tuple>

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/FieldList.h"
#include "io/IXmlElement.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"
#include "services/servercontrol/CatalogueDate.h"

namespace Tarvo::Advertisement {

namespace IO = Framework::IO;
using namespace IO::FieldList;
using IO::BinaryLoadStream;
using IO::BinarySaveStream;
using IO::IXmlElement;
using IO::XmlLoadStream;
using IO::XmlSaveStream;
using ServerControl::SavableDate;
using Data = AdvertisementData;

// ---- AppDescription ----

const auto& Data::AppDescription::Fields() {
  // The return type is deduced, so Fields has to be defined above the Save and Load methods that
  // call it. The strings are the names used in the saved file: after renaming one, older files no
  // longer fill that member. A member missing from the table is neither saved nor loaded.
  static constexpr auto fields = std::tuple{
      Field("Version", &AppDescription::_Version),
      Field("Language", &AppDescription::_Language),
      Field("Title", &AppDescription::_Title),
      Field("Description", &AppDescription::_Description),
      Field("LinkType", &AppDescription::_LinkType),
      Field("Webpage", &AppDescription::_Webpage),
      Field("Pinglish", &AppDescription::_Pinglish),
      Field("LandscapeImageUrl", &AppDescription::_LandscapeImageUrl),
      Field("PortraitImageUrl", &AppDescription::_PortraitImageUrl),
      Field("SmallBannerImageUrl", &AppDescription::_SmallBannerImageUrl),
      Field("MovieUrl", &AppDescription::_MovieUrl)};
  return fields;
}

void Data::AppDescription::Save(IXmlElement& e, XmlSaveStream& s) const { SaveFields(*this, e, s, Fields()); }

void Data::AppDescription::Save(BinarySaveStream& s) const { SaveFields(*this, s, Fields()); }

void Data::AppDescription::Load(IXmlElement& e, XmlLoadStream& s) {
  LoadFields(*this, e, s, Fields());
  ClearDirty();
}

void Data::AppDescription::Load(BinaryLoadStream& s) {
  ReadToEnd([&] { LoadFields(*this, s, Fields()); });
  ClearDirty();
}

// ---- Identifier ----

const auto& Data::Identifier::Fields() {
  static constexpr auto fields = std::tuple{
      Field("Id", &Identifier::_Id),
      Field("Market", &Identifier::_Market)};
  return fields;
}

void Data::Identifier::Save(IXmlElement& e, XmlSaveStream& s) const { SaveFields(*this, e, s, Fields()); }

void Data::Identifier::Save(BinarySaveStream& s) const { SaveFields(*this, s, Fields()); }

void Data::Identifier::Load(IXmlElement& e, XmlLoadStream& s) {
  LoadFields(*this, e, s, Fields());
  ClearDirty();
}

void Data::Identifier::Load(BinaryLoadStream& s) {
  ReadToEnd([&] { LoadFields(*this, s, Fields()); });
  ClearDirty();
}

// ---- App ----

const auto& Data::App::Fields() {
  // Lists and dates need more than a member pointer. Records gets the factory that makes an
  // element while loading, and Record does the same for a date, with SavableDate as an extra hook.
  // An end date of year 0 comes back from a save as year 1.
  static constexpr auto fields = std::tuple{
      Field("Priority", &App::_Priority),
      Field("Name", &App::_Name),
      Records("Descriptions", &App::_Descriptions, &AppDescription::CreateAppDescription),
      Records("Identifiers", &App::_Identifiers, &Identifier::CreateIdentifier),
      Field("CheckInstall", &App::_CheckInstall),
      Field("MaxViewCount", &App::_MaxViewCount),
      Record("StartDate", &App::_StartDate, &DateTime::CreateDateTime, &SavableDate),
      Record("EndDate", &App::_EndDate, &DateTime::CreateDateTime, &SavableDate)};
  return fields;
}

void Data::App::Save(IXmlElement& e, XmlSaveStream& s) const { SaveFields(*this, e, s, Fields()); }

void Data::App::Save(BinarySaveStream& s) const { SaveFields(*this, s, Fields()); }

void Data::App::Load(IXmlElement& e, XmlLoadStream& s) {
  LoadFields(*this, e, s, Fields());
  // ClearDirtyAll, not ClearDirty: App::IsDirty also asks the descriptions, identifiers and dates,
  // so clearing the app's own mark alone could leave a freshly loaded app dirty.
  ClearDirtyAll();
}

void Data::App::Load(BinaryLoadStream& s) {
  ReadToEnd([&] { LoadFields(*this, s, Fields()); });
  ClearDirtyAll();
}

// ---- Media ----

const auto& Data::Media::Fields() {
  // AppNames is a list of plain strings, so it is a Field like the scalars and needs no factory.
  static constexpr auto fields = std::tuple{
      Field("AppId", &Media::_AppId),
      Field("Market", &Media::_Market),
      Field("AppNames", &Media::_AppNames),
      Field("DeveloperName", &Media::_DeveloperName),
      Field("PostViewReport", &Media::_PostViewReport),
      Field("OnePerRun", &Media::_OnePerRun)};
  return fields;
}

void Data::Media::Save(IXmlElement& e, XmlSaveStream& s) const { SaveFields(*this, e, s, Fields()); }

void Data::Media::Save(BinarySaveStream& s) const { SaveFields(*this, s, Fields()); }

void Data::Media::Load(IXmlElement& e, XmlLoadStream& s) {
  LoadFields(*this, e, s, Fields());
  ClearDirty();
}

void Data::Media::Load(BinaryLoadStream& s) {
  ReadToEnd([&] { LoadFields(*this, s, Fields()); });
  ClearDirty();
}

// ---- PageUrl ----

const auto& Data::PageUrl::Fields() {
  // "Adress" is the spelling the saved files carry. Changing it here alone would make the address
  // in existing files read as empty.
  static constexpr auto fields = std::tuple{
      Field("Name", &PageUrl::_Name),
      Field("Language", &PageUrl::_Language),
      Field("Adress", &PageUrl::_Adress)};
  return fields;
}

void Data::PageUrl::Save(IXmlElement& e, XmlSaveStream& s) const { SaveFields(*this, e, s, Fields()); }

void Data::PageUrl::Save(BinarySaveStream& s) const { SaveFields(*this, s, Fields()); }

void Data::PageUrl::Load(IXmlElement& e, XmlLoadStream& s) {
  LoadFields(*this, e, s, Fields());
  ClearDirty();
}

void Data::PageUrl::Load(BinaryLoadStream& s) {
  ReadToEnd([&] { LoadFields(*this, s, Fields()); });
  ClearDirty();
}

// ---- AdvertisementData ----

const auto& Data::Fields() {
  // A new kind of top-level record needs an entry here and also a place in IsDirty and
  // ClearDirtyAll, which do not read this table.
  static constexpr auto fields = std::tuple{
      Records("Apps", &Data::_Apps, &App::CreateApp),
      Records("Medias", &Data::_Medias, &Media::CreateMedia),
      Records("Pages", &Data::_Pages, &PageUrl::CreatePageUrl)};
  return fields;
}

void Data::Save(IXmlElement& e, XmlSaveStream& s) const { SaveFields(*this, e, s, Fields()); }

void Data::Save(BinarySaveStream& s) const { SaveFields(*this, s, Fields()); }

void Data::Load(IXmlElement& e, XmlLoadStream& s) {
  LoadFields(*this, e, s, Fields());
  // Validate runs after loading and may replace lists or dates, so a catalogue that is dirty right
  // after it was changed by Validate and not by the load.
  ClearDirtyAll();
}

void Data::Load(BinaryLoadStream& s) {
  ReadToEnd([&] { LoadFields(*this, s, Fields()); });
  ClearDirtyAll();
}

}  // namespace Tarvo::Advertisement
