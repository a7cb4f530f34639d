// DownloadListData: the download queue's saved record, kept as XML in
// "DownloadList.xml" of the ad folder: a list of files (name, address, where to
// write). Setters mark a record dirty only on a change; IsDirty also asks the
// files, ClearDirtyAll clears them; loading clears every flag. Empty slots of the
// list stay empty (readers skip them). Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "io/IStreamable.h"

namespace Tarvo::Advertisement {

class DownloadListData final : public Framework::IO::ISavable {
 public:
  class File final : public Framework::IO::ISavable {
   public:
    static std::shared_ptr<File> CreateFile() { return std::make_shared<File>(); }

    const std::string& FileName() const { return _FileName; }
    void SetFileName(std::string value);
    const std::string& Url() const { return _Url; }
    void SetUrl(std::string value);
    // The full path to write to; empty: the ad folder under FileName.
    const std::string& SavePath() const { return _SavePath; }
    void SetSavePath(std::string value);

    bool IsDirty() const override { return _IsDirty; }
    void SetDirty() override { _IsDirty = true; }
    void ClearDirty() override { _IsDirty = false; }
    void ClearDirtyAll() override { _IsDirty = false; }
    void Save(Framework::IO::IXmlElement& e, Framework::IO::XmlSaveStream& stream) const override;
    void Save(Framework::IO::BinarySaveStream& stream) const override;
    void Load(Framework::IO::IXmlElement& e, Framework::IO::XmlLoadStream& stream) override;
    void Load(Framework::IO::BinaryLoadStream& stream) override;

   private:
    // The field list that Save and Load walk.
    static const auto& Fields();
    bool _IsDirty = false;
    std::string _FileName;
    std::string _Url;
    std::string _SavePath;
  };

  using Files = std::vector<std::shared_ptr<File>>;

  static std::shared_ptr<DownloadListData> CreateDownloadListData() { return std::make_shared<DownloadListData>(); }

  // Null until set or loaded: a record read without a "Files" element has none.
  const std::shared_ptr<Files>& GetFiles() const { return _Files; }
  void SetFiles(std::shared_ptr<Files> value);

  bool IsDirty() const override;
  void SetDirty() override { _IsDirty = true; }
  void ClearDirty() override { _IsDirty = false; }
  void ClearDirtyAll() override;
  void Save(Framework::IO::IXmlElement& e, Framework::IO::XmlSaveStream& stream) const override;
  void Save(Framework::IO::BinarySaveStream& stream) const override;
  void Load(Framework::IO::IXmlElement& e, Framework::IO::XmlLoadStream& stream) override;
  void Load(Framework::IO::BinaryLoadStream& stream) override;

 private:
  bool _IsDirty = false;
  std::shared_ptr<Files> _Files;
};

}  // namespace Tarvo::Advertisement
