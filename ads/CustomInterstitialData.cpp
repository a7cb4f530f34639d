#include "ads/CustomInterstitialData.h"

#include <optional>
#include <utility>

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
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
using Video = CustomInterstitialData::InterstitialVideo;

namespace {

std::vector<std::string> Texts(const std::vector<std::optional<std::string>>& items) {
  std::vector<std::string> texts;
  texts.reserve(items.size());
  for (const auto& item : items) texts.push_back(item.value_or(""));
  return texts;
}

std::vector<std::int32_t> Ints(const std::vector<MarketType>& markets) {
  std::vector<std::int32_t> ints;
  for (MarketType m : markets) ints.push_back(static_cast<std::int32_t>(m));
  return ints;
}

std::vector<MarketType> ToMarkets(const std::vector<std::int32_t>& ints) {
  std::vector<MarketType> markets;
  for (std::int32_t i : ints) markets.push_back(static_cast<MarketType>(i));
  return markets;
}

}  // namespace

// ---- InterstitialVideo: one element per field, in declaration order ----

void Video::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("Name", _Name));
  e.AppendChild(s.Create("Id", _Id));
  e.AppendChild(s.Create("RelateTo", _RelateTo));
  e.AppendChild(s.Create("Enable", _Enable));
  e.AppendChild(s.Create("Language", static_cast<std::int32_t>(_Language)));
  e.AppendChild(s.Create("AppId", _AppId));
  e.AppendChild(s.Create("AppIds", _AppIds));
  e.AppendChild(s.Create("ShowCount", _ShowCount));
  e.AppendChild(s.Create("VideoFileName", _VideoFileName));
  e.AppendChild(s.Create("VideoUrl", _VideoUrl));
  e.AppendChild(s.Create("Duration", _Duration));
  e.AppendChild(s.Create("SuccessCount", _SuccessCount));
  e.AppendChild(s.Create("Link", _Link));
  e.AppendChild(s.Create("LinkType", static_cast<std::int32_t>(_LinkType)));
  e.AppendChild(s.Create("ImageFileName", _ImageFileName));
  e.AppendChild(s.Create("ImageUrl", _ImageUrl));
  e.AppendChild(s.Create("LastViewTime", _LastViewTime));
  e.AppendChild(s.Create("DayInterval", _DayInterval));
  e.AppendChild(s.Create("Identifiers", _Identifiers));
  e.AppendChild(s.Create("Directory", _Directory));
  e.AppendChild(s.Create("Markets", Ints(_Markets)));
}

void Video::Save(BinarySaveStream& s) const {
  s.Write(_Name);
  s.Write(static_cast<std::int32_t>(_Id));
  s.Write(static_cast<std::int32_t>(_RelateTo));
  s.Write(_Enable);
  s.Write(static_cast<std::int32_t>(_Language));
  s.Write(_AppId);
  s.Write(_AppIds);
  s.Write(static_cast<std::int32_t>(_ShowCount));
  s.Write(_VideoFileName);
  s.Write(_VideoUrl);
  s.Write(_Duration);
  s.Write(static_cast<std::int32_t>(_SuccessCount));
  s.Write(_Link);
  s.Write(static_cast<std::int32_t>(_LinkType));
  s.Write(_ImageFileName);
  s.Write(_ImageUrl);
  s.Write(_LastViewTime);
  s.Write(static_cast<std::int32_t>(_DayInterval));
  s.Write(_Identifiers);
  s.Write(_Directory);
  s.Write(Ints(_Markets));
}

void Video::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    const std::string& n = c.Name();
    if (n == "Name") _Name = s.ReadString(c);
    else if (n == "Id") _Id = s.ReadInt(c);
    else if (n == "RelateTo") _RelateTo = s.ReadInt(c);
    else if (n == "Enable") _Enable = s.ReadBoolean(c);
    else if (n == "Language") _Language = static_cast<Language>(s.ReadInt(c));
    else if (n == "AppId") _AppId = s.ReadString(c);
    else if (n == "AppIds") _AppIds = Texts(s.ReadStringArray(c));
    else if (n == "ShowCount") _ShowCount = s.ReadInt(c);
    else if (n == "VideoFileName") _VideoFileName = s.ReadString(c);
    else if (n == "VideoUrl") _VideoUrl = s.ReadString(c);
    else if (n == "Duration") _Duration = s.ReadFloat(c);
    else if (n == "SuccessCount") _SuccessCount = s.ReadInt(c);
    else if (n == "Link") _Link = s.ReadString(c);
    else if (n == "LinkType") _LinkType = static_cast<Advertisement::LinkType>(s.ReadInt(c));
    else if (n == "ImageFileName") _ImageFileName = s.ReadString(c);
    else if (n == "ImageUrl") _ImageUrl = s.ReadString(c);
    else if (n == "LastViewTime") _LastViewTime = s.ReadSavable<DateTime>(c, &DateTime::CreateDateTime);
    else if (n == "DayInterval") _DayInterval = s.ReadInt(c);
    else if (n == "Identifiers") _Identifiers = Texts(s.ReadStringArray(c));
    else if (n == "Directory") _Directory = s.ReadString(c);
    else if (n == "Markets") _Markets = ToMarkets(s.ReadIntArray(c));
  }
  ClearDirtyAll();
}

void Video::Load(BinaryLoadStream& s) {
  _Name = s.ReadString().value_or("");
  _Id = s.ReadInt();
  _RelateTo = s.ReadInt();
  _Enable = s.ReadBoolean();
  _Language = static_cast<Language>(s.ReadInt());
  _AppId = s.ReadString().value_or("");
  _AppIds = Texts(s.ReadStringArray());
  _ShowCount = s.ReadInt();
  _VideoFileName = s.ReadString().value_or("");
  _VideoUrl = s.ReadString().value_or("");
  _Duration = s.ReadFloat();
  _SuccessCount = s.ReadInt();
  _Link = s.ReadString().value_or("");
  _LinkType = static_cast<Advertisement::LinkType>(s.ReadInt());
  _ImageFileName = s.ReadString().value_or("");
  _ImageUrl = s.ReadString().value_or("");
  _LastViewTime = s.ReadSavable<DateTime>(&DateTime::CreateDateTime);
  _DayInterval = s.ReadInt();
  _Identifiers = Texts(s.ReadStringArray());
  _Directory = s.ReadString().value_or("");
  _Markets = ToMarkets(s.ReadIntArray());
  ClearDirtyAll();
}

// ---- CustomInterstitialData ----

void CustomInterstitialData::SetVideos(Videos v) {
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

void CustomInterstitialData::ClearDirtyAll() {
  _IsDirty = false;
  for (const auto& video : _Videos) {
    if (video) video->ClearDirtyAll();
  }
}

void CustomInterstitialData::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("Videos", _Videos));
  e.AppendChild(s.Create("SuccessVidoeIds", std::vector<std::int32_t>(_SuccessVidoeIds.begin(), _SuccessVidoeIds.end())));
}

void CustomInterstitialData::Save(BinarySaveStream& s) const {
  s.Write(_Videos);
  s.Write(std::vector<std::int32_t>(_SuccessVidoeIds.begin(), _SuccessVidoeIds.end()));
}

void CustomInterstitialData::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    if (c.Name() == "Videos") {
      _Videos = s.ReadSavableArray<Video>(c, &Video::CreateInterstitialVideo);
    } else if (c.Name() == "SuccessVidoeIds") {
      const auto ids = s.ReadIntArray(c);
      _SuccessVidoeIds.assign(ids.begin(), ids.end());
    }
  }
  _IsDirty = false;
}

void CustomInterstitialData::Load(BinaryLoadStream& s) {
  _Videos = s.ReadSavableArray<Video>(&Video::CreateInterstitialVideo);
  const auto ids = s.ReadIntArray();
  _SuccessVidoeIds.assign(ids.begin(), ids.end());
  _IsDirty = false;
}

}  // namespace Tarvo::Advertisement
