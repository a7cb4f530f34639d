// The error reports the logger keeps and sends: LoggerPostData (one message) and
// LoggerPostDataCollection (the queue as it is saved to "PostExp.txt").
// Saved forms:
//   record                     XML children (in order)                   binary
//   LoggerPostData             Version (int), Condition and StackTrace   Version, Condition, StackTrace,
//                              (XML content, CDATA), LogType (int)      LogType
//   LoggerPostDataCollection   Posts (record array)                      the record array
// Reading matches children by name, ignores others and clears the dirty flags.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "io/IStreamable.h"

namespace Tarvo::Framework {

// The kinds of log message, by their stored numbers.
enum class LogType : std::int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
// "Error", "Assert", "Warning", "Log", "Exception"; "" for another number.
const char* LogTypeName(LogType type);

class LoggerPostData final : public IO::ISavable {
 public:
  std::int32_t Version() const { return _Version; }
  void SetVersion(std::int32_t value);
  const std::string& Condition() const { return _Condition; }
  void SetCondition(const std::string& value);
  const std::string& StackTrace() const { return _StackTrace; }
  void SetStackTrace(const std::string& value);
  Tarvo::Framework::LogType LogType() const { return _LogType; }
  // Always marks the record dirty.
  void SetLogType(Tarvo::Framework::LogType value);

  bool IsDirty() const override { return _IsDirty; }
  void SetDirty() override { _IsDirty = true; }
  void ClearDirty() override { _IsDirty = false; }
  void ClearDirtyAll() override { _IsDirty = false; }
  static std::shared_ptr<LoggerPostData> CreateLoggerPostData() { return std::make_shared<LoggerPostData>(); }

  void Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const override;
  void Save(IO::BinarySaveStream& stream) const override;
  void Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) override;
  void Load(IO::BinaryLoadStream& stream) override;

 private:
  std::int32_t _Version = 0;
  std::string _Condition;
  std::string _StackTrace;
  Tarvo::Framework::LogType _LogType = Tarvo::Framework::LogType::Error;
  bool _IsDirty = false;
};

class LoggerPostDataCollection final : public IO::ISavable {
 public:
  using PostList = std::vector<std::shared_ptr<LoggerPostData>>;

  const PostList& Posts() const { return _Posts; }
  // A different array marks the collection dirty.
  void SetPosts(PostList posts);

  bool IsDirty() const override;
  void SetDirty() override { _IsDirty = true; }
  void ClearDirty() override { _IsDirty = false; }
  void ClearDirtyAll() override;
  static std::shared_ptr<LoggerPostDataCollection> CreateLoggerPostDataCollection() {
    return std::make_shared<LoggerPostDataCollection>();
  }

  void Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const override;
  void Save(IO::BinarySaveStream& stream) const override;
  void Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) override;
  void Load(IO::BinaryLoadStream& stream) override;

 private:
  PostList _Posts;
  bool _IsDirty = false;
};

}  // namespace Tarvo::Framework
