// The contract of a service record: Save writes its fields into a node, Load
// reads them back. Not the save game's IStreamable; the two share nothing.
#pragma once

namespace Quorv::Encoding {

class StreamObject;

class IStreamable {
 public:
  virtual ~IStreamable() = default;
  virtual void Save(StreamObject& writer) = 0;
  virtual void Load(StreamObject& reader) = 0;

 protected:
  IStreamable() = default;
  IStreamable(const IStreamable&) = default;
  IStreamable& operator=(const IStreamable&) = default;
};

}  // namespace Quorv::Encoding
