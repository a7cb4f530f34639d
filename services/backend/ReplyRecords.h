// The one-value replies of the backend: each saves its value under key 1 and
// loads it from there, with false, 0 or "" when the key is missing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "services/backend/IStreamable.h"

namespace Quorv::Service {

struct BooleanData : Quorv::Encoding::IStreamable {
  bool Value = false;
  void Save(Quorv::Encoding::StreamObject& writer) override;
  void Load(Quorv::Encoding::StreamObject& reader) override;
};

struct IntData : Quorv::Encoding::IStreamable {
  std::int32_t Value = 0;
  void Save(Quorv::Encoding::StreamObject& writer) override;
  void Load(Quorv::Encoding::StreamObject& reader) override;
};

struct TextData : Quorv::Encoding::IStreamable {
  std::optional<std::string> Text;  // an absent text becomes "" when saved
  void Save(Quorv::Encoding::StreamObject& writer) override;
  void Load(Quorv::Encoding::StreamObject& reader) override;
};

}  // namespace Quorv::Service
