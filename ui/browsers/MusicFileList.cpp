/*
 * Stores the music cache records as XML or binary and tells whether they hold unsaved changes. The
 * XML form finds fields by element name, while the binary form has no names and rests on Save and
 * Load running through the same order. The list hands its entries to the streams' array calls, and
 * on loading gives them CreateFileData to make the records.
 */
#include "ui/browsers/MusicFileList.h"

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/IXmlElement.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace Tarvo::Framework::UI {

void MusicFileData::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const {
  e.AppendChild(stream.Create("Index", _Index));
  e.AppendChild(stream.Create("Path", _Path));
  e.AppendChild(stream.Create("Title", _Title));
  e.AppendChild(stream.Create("Artist", _Artist));
}

void MusicFileData::Save(IO::BinarySaveStream& stream) const {
  stream.Write(_Index);
  stream.Write(_Path);
  stream.Write(_Title);
  stream.Write(_Artist);
}

void MusicFileData::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  for (IO::IXmlElement& child : e.Children()) {
    const std::string& n = child.Name();
    if (n == "Index") _Index = stream.ReadInt(child);
    else if (n == "Path") _Path = stream.ReadString(child);
    else if (n == "Title") _Title = stream.ReadString(child);
    else if (n == "Artist") _Artist = stream.ReadString(child);
  }
  _IsDirty = false;
}

// Reads in the order the binary Save writes: Index, Path, Title, Artist. A string that comes back
// without a value becomes empty.
void MusicFileData::Load(IO::BinaryLoadStream& stream) {
  _Index = stream.ReadInt();
  _Path = stream.ReadString().value_or("");
  _Title = stream.ReadString().value_or("");
  _Artist = stream.ReadString().value_or("");
  _IsDirty = false;
}

void MusicFileList::SetFiles(std::vector<std::shared_ptr<FileData>> files) {
  // Compares pointers, not contents: fresh records with equal fields count as a change, while the
  // same pointers in the same order leave the flag alone.
  if (files == _Files) return;
  _Files = std::move(files);
  _IsDirty = true;
}

bool MusicFileList::IsDirty() const {
  if (_IsDirty) return true;
  for (const auto& f : _Files) {
    if (f && f->IsDirty()) return true;
  }
  return false;
}

// Clearing the list's own flag is not enough, since IsDirty also asks the entries.
void MusicFileList::ClearDirtyAll() {
  _IsDirty = false;
  for (const auto& f : _Files) {
    if (f) f->ClearDirtyAll();
  }
}

void MusicFileList::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const {
  e.AppendChild(stream.Create("Files", _Files));
}

void MusicFileList::Save(IO::BinarySaveStream& stream) const { stream.Write(_Files); }

void MusicFileList::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  for (IO::IXmlElement& child : e.Children()) {
    if (child.Name() == "Files") _Files = stream.ReadSavableArray<FileData>(child, &FileData::CreateFileData);
  }
  _IsDirty = false;
}

void MusicFileList::Load(IO::BinaryLoadStream& stream) {
  _Files = stream.ReadSavableArray<FileData>(&FileData::CreateFileData);
  _IsDirty = false;
}

}  // namespace Tarvo::Framework::UI
