// The music browser's cache records. MusicFileList holds the known files in the
// order found; each MusicFileData has its place (Index), its path as the system
// spells it, and the title and artist read from its tag. Setters mark a record
// dirty only when the value changes; IsDirty of the list includes its entries.
// Saved forms (under "Root" in the XML save form):
//   MusicFileList  "Files": record array, one child "I<n>" per entry  | binary: record array
//   MusicFileData  "Index" (int), "Path", "Title", "Artist" (text)     | binary: int32, 3 strings
// Loading takes the fields in any order and ignores unknown elements; a field
// that is missing keeps its default.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "io/IStreamable.h"

namespace Tarvo::Framework::UI {

class MusicFileData final : public IO::ISavable {
 public:
  static std::shared_ptr<MusicFileData> CreateFileData() { return std::make_shared<MusicFileData>(); }

  std::int32_t Index() const { return _Index; }
  void SetIndex(std::int32_t v) { Assign(_Index, v); }
  const std::string& Path() const { return _Path; }
  void SetPath(std::string v) { Assign(_Path, std::move(v)); }
  const std::string& Title() const { return _Title; }
  void SetTitle(std::string v) { Assign(_Title, std::move(v)); }
  const std::string& Artist() const { return _Artist; }
  void SetArtist(std::string v) { Assign(_Artist, std::move(v)); }

  bool IsDirty() const override { return _IsDirty; }
  void SetDirty() override { _IsDirty = true; }
  void ClearDirty() override { _IsDirty = false; }
  void ClearDirtyAll() override { _IsDirty = false; }
  void Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const override;
  void Save(IO::BinarySaveStream& stream) const override;
  void Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) override;
  void Load(IO::BinaryLoadStream& stream) override;

 private:
  template <class T>
  void Assign(T& field, T value) {
    if (field == value) return;
    field = std::move(value);
    _IsDirty = true;
  }
  bool _IsDirty = false;
  std::int32_t _Index = 0;
  std::string _Path, _Title, _Artist;
};

class MusicFileList final : public IO::ISavable {
 public:
  using FileData = MusicFileData;
  static std::shared_ptr<MusicFileList> CreateFileList() { return std::make_shared<MusicFileList>(); }

  const std::vector<std::shared_ptr<FileData>>& Files() const { return _Files; }
  void SetFiles(std::vector<std::shared_ptr<FileData>> files);

  bool IsDirty() const override;
  void SetDirty() override { _IsDirty = true; }
  void ClearDirty() override { _IsDirty = false; }
  void ClearDirtyAll() override;
  void Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const override;
  void Save(IO::BinarySaveStream& stream) const override;
  void Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) override;
  void Load(IO::BinaryLoadStream& stream) override;

 private:
  bool _IsDirty = false;
  std::vector<std::shared_ptr<FileData>> _Files;
};

}  // namespace Tarvo::Framework::UI
