#include "ads/DownloadListData.h"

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
using Framework::IO::IXmlElement;
using Framework::IO::XmlLoadStream;
using Framework::IO::XmlSaveStream;
using namespace Framework::IO::FieldList;

namespace {
template <class F>
void Set(F& field, F value, bool& dirty) {
  if (field == value) return;
  field = std::move(value);
  dirty = true;
}
}  // namespace

// ---- File ----

void DownloadListData::File::SetFileName(std::string value) { Set(_FileName, std::move(value), _IsDirty); }
void DownloadListData::File::SetUrl(std::string value) { Set(_Url, std::move(value), _IsDirty); }
void DownloadListData::File::SetSavePath(std::string value) { Set(_SavePath, std::move(value), _IsDirty); }

const auto& DownloadListData::File::Fields() {
  static constexpr auto fields = std::tuple{
      Field("FileName", &File::_FileName),
      Field("Url", &File::_Url),
      Field("SavePath", &File::_SavePath)};
  return fields;
}

void DownloadListData::File::Save(IXmlElement& e, XmlSaveStream& s) const { SaveFields(*this, e, s, Fields()); }
void DownloadListData::File::Save(BinarySaveStream& s) const { SaveFields(*this, s, Fields()); }
void DownloadListData::File::Load(IXmlElement& e, XmlLoadStream& s) {
  LoadFields(*this, e, s, Fields());
  _IsDirty = false;
}
void DownloadListData::File::Load(BinaryLoadStream& s) {
  LoadFields(*this, s, Fields());
  _IsDirty = false;
}

// ---- DownloadListData ----

void DownloadListData::SetFiles(std::shared_ptr<Files> value) {
  if (_Files == value) return;
  _Files = std::move(value);
  _IsDirty = true;
}

bool DownloadListData::IsDirty() const {
  if (_IsDirty) return true;
  if (!_Files) return false;
  for (const auto& file : *_Files) {
    if (file && file->IsDirty()) return true;
  }
  return false;
}

void DownloadListData::ClearDirtyAll() {
  _IsDirty = false;
  if (!_Files) return;
  for (const auto& file : *_Files) {
    if (file) file->ClearDirtyAll();
  }
}

void DownloadListData::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("Files", _Files ? *_Files : Files{}));
}
void DownloadListData::Save(BinarySaveStream& s) const { s.Write(_Files ? *_Files : Files{}); }
void DownloadListData::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    if (c.Name() == "Files") _Files = std::make_shared<Files>(s.ReadSavableArray<File>(c, &File::CreateFile));
  }
  ClearDirtyAll();
}
void DownloadListData::Load(BinaryLoadStream& s) {
  _Files = std::make_shared<Files>(s.ReadSavableArray<File>(&File::CreateFile));
  ClearDirtyAll();
}

}  // namespace Tarvo::Advertisement
