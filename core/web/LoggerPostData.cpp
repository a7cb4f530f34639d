#include "core/web/LoggerPostData.h"

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/IXmlElement.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace Tarvo::Framework {

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
  }
  return "";
}

// ---- LoggerPostData ---------------------------------------------------------------------------

void LoggerPostData::SetVersion(std::int32_t value) {
  if (_Version == value) return;
  _Version = value;
  _IsDirty = true;
}

void LoggerPostData::SetCondition(const std::string& value) {
  if (_Condition == value) return;
  _Condition = value;
  _IsDirty = true;
}

void LoggerPostData::SetStackTrace(const std::string& value) {
  if (_StackTrace == value) return;
  _StackTrace = value;
  _IsDirty = true;
}

void LoggerPostData::SetLogType(Tarvo::Framework::LogType value) {
  _LogType = value;
  _IsDirty = true;
}

void LoggerPostData::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const {
  e.AppendChild(stream.Create("Version", _Version));
  e.AppendChild(stream.CreateXml("Condition", _Condition));
  e.AppendChild(stream.CreateXml("StackTrace", _StackTrace));
  e.AppendChild(stream.Create("LogType", static_cast<std::int32_t>(_LogType)));
}

void LoggerPostData::Save(IO::BinarySaveStream& stream) const {
  stream.Write(_Version);
  stream.Write(std::optional<std::string_view>(_Condition));
  stream.Write(std::optional<std::string_view>(_StackTrace));
  stream.Write(static_cast<std::int32_t>(_LogType));
}

void LoggerPostData::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  for (IO::IXmlElement& child : e.Children()) {
    const std::string& name = child.Name();
    if (name == "Version") {
      _Version = stream.ReadInt(child);
    } else if (name == "Condition") {
      _Condition = stream.ReadString(child);
    } else if (name == "StackTrace") {
      _StackTrace = stream.ReadString(child);
    } else if (name == "LogType") {
      _LogType = static_cast<Tarvo::Framework::LogType>(stream.ReadInt(child));
    }
  }
  ClearDirtyAll();
}

void LoggerPostData::Load(IO::BinaryLoadStream& stream) {
  _Version = stream.ReadInt();
  _Condition = stream.ReadString().value_or("");
  _StackTrace = stream.ReadString().value_or("");
  _LogType = static_cast<Tarvo::Framework::LogType>(stream.ReadInt());
  ClearDirtyAll();
}

// ---- LoggerPostDataCollection ------------------------------------------------------------------

void LoggerPostDataCollection::SetPosts(PostList posts) {
  if (posts == _Posts) return;
  _Posts = std::move(posts);
  _IsDirty = true;
}

bool LoggerPostDataCollection::IsDirty() const {
  if (_IsDirty) return true;
  for (const auto& post : _Posts) {
    if (post && post->IsDirty()) return true;
  }
  return false;
}

void LoggerPostDataCollection::ClearDirtyAll() {
  _IsDirty = false;
  for (const auto& post : _Posts) {
    if (post) post->ClearDirtyAll();
  }
}

void LoggerPostDataCollection::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const {
  e.AppendChild(stream.Create("Posts", _Posts));
}

void LoggerPostDataCollection::Save(IO::BinarySaveStream& stream) const { stream.Write(_Posts); }

void LoggerPostDataCollection::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  for (IO::IXmlElement& child : e.Children()) {
    if (child.Name() == "Posts") {
      _Posts = stream.ReadSavableArray<LoggerPostData>(child, &LoggerPostData::CreateLoggerPostData);
    }
  }
  ClearDirtyAll();
}

void LoggerPostDataCollection::Load(IO::BinaryLoadStream& stream) {
  _Posts = stream.ReadSavableArray<LoggerPostData>(&LoggerPostData::CreateLoggerPostData);
  ClearDirtyAll();
}

}  // namespace Tarvo::Framework
