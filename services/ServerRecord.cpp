#include "services/ServerRecord.h"

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/IXmlElement.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace Tarvo::ServerControl {

namespace IO = Tarvo::Framework::IO;

void LanguageDescription::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const {
  e.AppendChild(stream.Create("Language", static_cast<std::int32_t>(_Language)));
  e.AppendChild(stream.Create("Description", _Description));
}

void LanguageDescription::Save(IO::BinarySaveStream& stream) const {
  stream.Write(static_cast<std::int32_t>(_Language));
  stream.Write(_Description);
}

void LanguageDescription::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  for (IO::IXmlElement& child : e.Children()) {
    const std::string& name = child.Name();
    if (name == "Language") {
      _Language = static_cast<Tarvo::Framework::LocalizationLanguage>(stream.ReadInt(child));
    } else if (name == "Description") {
      _Description = stream.ReadString(child);
    }
  }
  ClearDirty();
}

void LanguageDescription::Load(IO::BinaryLoadStream& stream) {
  ReadToEnd([&] {
    _Language = static_cast<Tarvo::Framework::LocalizationLanguage>(stream.ReadInt());
    _Description = stream.ReadString().value_or("");
  });
  ClearDirty();
}

}  // namespace Tarvo::ServerControl
