#include "savegame/DateAttribute.h"

#include "engine/core/Exceptions.h"
#include "io/NumberText.h"

namespace Tarvo::Framework {

std::optional<IO::SystemDateTime> GetSharedDateAttribute(Entity& entity, std::string_view attributeName) {
  const auto binary = IO::NumberText::TryParse<std::int64_t>(entity.GetSharedAttributeAsString(attributeName, ""));
  if (!binary) return std::nullopt;
  try {
    return IO::SystemDateTime::FromBinary(*binary);
  } catch (const Engine::Exception&) {
    return std::nullopt;
  }
}

void SetSharedDateAttribute(Entity& entity, std::string_view attributeName, const IO::SystemDateTime& value) {
  entity.SetSharedAttribute(attributeName, value.ToBinary());
}

}  // namespace Tarvo::Framework
