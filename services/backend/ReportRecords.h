// Reports sent to the backend: a player reported by another, an app's error
// report, and their lists. Value records (see RecordSupport.h for the
// conventions); strings and blobs absent by default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/backend/Enumerations.h"
#include "services/backend/RecordTypes.h"

namespace Quorv::Service {

struct AbuseUserData : Quorv::Encoding::IStreamable {
  std::int32_t Id = 0;
  std::optional<std::string> Sender;
  std::optional<std::string> UserId;
  AbuseType Reason = AbuseType::UnusualName;
  std::optional<std::string> Message;  // emptied on save
  void Save(StreamObject& writer) override;
  void Load(StreamObject& reader) override;
};

struct AbuseUserDataCollection : Quorv::Encoding::IStreamable {
  std::optional<std::vector<AbuseUserData>> Users;  // emptied on save; children AU_{i}
  static std::string GetUserKey(int i);
  void Save(StreamObject& writer) override;
  void Load(StreamObject& reader) override;
};

struct ErrorData : Quorv::Encoding::IStreamable {
  std::int32_t Id = 0;
  std::optional<std::string> AppId;
  std::optional<std::string> UserId;
  std::uint8_t Type = 0;
  std::optional<std::string> Condition;
  std::optional<std::string> Stacktrace;
  std::optional<std::string> Device;
  std::int32_t Version = 0;
  void Save(StreamObject& writer) override;
  void Load(StreamObject& reader) override;
};

struct ErrorDataCollection : Quorv::Encoding::IStreamable {
  std::optional<std::vector<ErrorData>> Errors;  // emptied on save; children PD_{i}
  static std::string GetPurchaseKey(int i);
  void Save(StreamObject& writer) override;
  void Load(StreamObject& reader) override;
};

}  // namespace Quorv::Service
