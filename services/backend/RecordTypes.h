// What the service records' headers share: nullable texts and blobs (absent is
// std::nullopt, distinct from empty on the wire's load rules) and the
// declaration of a record's Save and Load.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Bytes.h"
#include "services/backend/IStreamable.h"

namespace Quorv::Service {

using Quorv::Encoding::StreamObject;
using Text = std::optional<std::string>;
using Blob = std::optional<Engine::Bytes>;

#define QUORV_RECORD_IO                     \
  void Save(StreamObject& writer) override; \
  void Load(StreamObject& reader) override

}  // namespace Quorv::Service
