/*
 * Saves the own-video records and their list as XML or binary, reads them back, and tracks what
 * changed since the last save. Each class has one field list, Fields, which its Save and Load
 * overloads all walk, so a field added there reaches both formats. Change tracking has two levels:
 * the catalogue flags changes to its own two vectors and asks each video about the rest.
 */
#include "ads/CustomInterstitialData.h"

#include <tuple>
#include <utility>

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/FieldList.h"
#include "io/IXmlElement.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace Tarvo::Advertisement {

using Framework::IO::BinaryLoadStream;
using Framework::IO::BinarySaveStream;
using Framework::IO::DateTime;
using Framework::IO::IXmlElement;
using Framework::IO::XmlLoadStream;
using Framework::IO::XmlSaveStream;
using namespace Framework::IO::FieldList;
using Video = CustomInterstitialData::InterstitialVideo;

// ---- InterstitialVideo: one element per field, in declaration order ----

const auto& Video::Fields() {
  // The strings name the saved elements, so a renamed one no longer matches a file already
  // written. LastViewTime is a record of its own and is read through a factory. A new member
  // missing here is neither saved nor loaded.
  static constexpr auto fields = std::tuple{
      Field("Name", &Video::_Name),
      Field("Id", &Video::_Id),
      Field("RelateTo", &Video::_RelateTo),
      Field("Enable", &Video::_Enable),
      Field("Language", &Video::_Language),
      Field("AppId", &Video::_AppId),
      Field("AppIds", &Video::_AppIds),
      Field("ShowCount", &Video::_ShowCount),
      Field("VideoFileName", &Video::_VideoFileName),
      Field("VideoUrl", &Video::_VideoUrl),
      Field("Duration", &Video::_Duration),
      Field("SuccessCount", &Video::_SuccessCount),
      Field("Link", &Video::_Link),
      Field("LinkType", &Video::_LinkType),
      Field("ImageFileName", &Video::_ImageFileName),
      Field("ImageUrl", &Video::_ImageUrl),
      Record("LastViewTime", &Video::_LastViewTime, &DateTime::CreateDateTime),
      Field("DayInterval", &Video::_DayInterval),
      Field("Identifiers", &Video::_Identifiers),
      Field("Directory", &Video::_Directory),
      Field("Markets", &Video::_Markets)};
  return fields;
}

void Video::Save(IXmlElement& e, XmlSaveStream& s) const { SaveFields(*this, e, s, Fields()); }
void Video::Save(BinarySaveStream& s) const { SaveFields(*this, s, Fields()); }
void Video::Load(IXmlElement& e, XmlLoadStream& s) {
  LoadFields(*this, e, s, Fields());
  // The record now equals what is stored, so LastViewTime's own flag has to go as well.
  ClearDirtyAll();
}
void Video::Load(BinaryLoadStream& s) {
  LoadFields(*this, s, Fields());
  ClearDirtyAll();
}

// ---- CustomInterstitialData ----

void CustomInterstitialData::SetVideos(Videos v) {
  // Compares pointers, not the videos behind them: a new list with equal contents still counts as
  // a change, while an edit inside a video shows through that video's own flag.
  if (_Videos == v) return;
  _Videos = std::move(v);
  _IsDirty = true;
}

void CustomInterstitialData::SetSuccessVidoeIds(std::vector<int> v) {
  if (_SuccessVidoeIds == v) return;
  _SuccessVidoeIds = std::move(v);
  _IsDirty = true;
}

bool CustomInterstitialData::IsDirty() const {
  if (_IsDirty) return true;
  for (const auto& video : _Videos) {
    if (video && video->IsDirty()) return true;
  }
  return false;
}

// Reaches into the videos, because IsDirty asks them too and would stay true after a save if their
// flags were left set.
void CustomInterstitialData::ClearDirtyAll() {
  _IsDirty = false;
  for (const auto& video : _Videos) {
    if (video) video->ClearDirtyAll();
  }
}

const auto& CustomInterstitialData::Fields() {
  static constexpr auto fields =
      std::tuple{Records("Videos", &CustomInterstitialData::_Videos, &Video::CreateInterstitialVideo),
                 Field("SuccessVidoeIds", &CustomInterstitialData::_SuccessVidoeIds)};
  return fields;
}

void CustomInterstitialData::Save(IXmlElement& e, XmlSaveStream& s) const { SaveFields(*this, e, s, Fields()); }

void CustomInterstitialData::Save(BinarySaveStream& s) const { SaveFields(*this, s, Fields()); }

void CustomInterstitialData::Load(IXmlElement& e, XmlLoadStream& s) {
  LoadFields(*this, e, s, Fields());
  // Clears the catalogue's flag alone; a video clears its flags in its own Load.
  _IsDirty = false;
}

void CustomInterstitialData::Load(BinaryLoadStream& s) {
  LoadFields(*this, s, Fields());
  _IsDirty = false;
}

}  // namespace Tarvo::Advertisement
