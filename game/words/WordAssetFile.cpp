#include "game/words/WordAssetFile.h"

#include <exception>

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/IStreamable.h"
#include "io/SaveUtil.h"
#include "io/TaggedBody.h"

namespace IO = Tarvo::Framework::IO;

namespace {

constexpr std::uint8_t kData = 1;
constexpr std::uint8_t kSource = 2;

// The file's record, only to go through the save helpers.
class AssetRecord final : public IO::IStreamable {
 public:
  // Writes from `from`, reads into `into`; either may be absent.
  AssetRecord(const WordAssetFile* from, WordAssetFile* into) : from_(from), into_(into) {}

  void Save(IO::IXmlElement&, IO::XmlSaveStream&) const override {}
  void Load(IO::IXmlElement&, IO::XmlLoadStream&) override {}
  void Save(IO::BinarySaveStream& stream) const override {
    IO::TaggedBodyWriter writer(stream, IO::TagLength::UInt);
    writer.Field(kData, [&](IO::BinarySaveStream& s) { s.Write(from_->Data); });
    writer.Field(kSource, [&](IO::BinarySaveStream& s) { s.Write(from_->Source); });
    writer.End();
  }
  void Load(IO::BinaryLoadStream& stream) override {
    IO::TaggedBodyReader::Read(
        stream,
        [&](std::uint8_t tag, IO::BinaryLoadStream& s) {
          if (tag == kData) into_->Data = s.ReadByteArray();
          if (tag == kSource) into_->Source = s.ReadByteArray();
        },
        IO::TagLength::UInt);
  }

 private:
  // not a Ref: a record is made for the one save or load of the file it names
  const WordAssetFile* from_;
  WordAssetFile* into_;  // not a Ref: as from_
};

}  // namespace

std::vector<std::uint8_t> WordAssetFile::Encode() const {
  return IO::SaveUtil::SaveToBinaryContent(AssetRecord(this, nullptr));
}

std::optional<WordAssetFile> WordAssetFile::Decode(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty() || bytes[0] != 1) return std::nullopt;
  WordAssetFile file;
  AssetRecord record(nullptr, &file);
  try {
    IO::SaveUtil::LoadFromBinaryContent(bytes, record);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return file;
}
