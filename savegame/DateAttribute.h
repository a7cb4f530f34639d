// A date-time kept in a shared attribute as its 64-bit binary form (ticks in
// bits 0-61, the kind in bits 62-63), as the refill counter and the daily claim
// store theirs. nullopt when the attribute is missing or holds no date.
#pragma once

#include <optional>
#include <string_view>

#include "io/DateTime.h"
#include "savegame/Entity.h"

namespace Tarvo::Framework {

std::optional<IO::SystemDateTime> GetSharedDateAttribute(Entity& entity, std::string_view attributeName);
void SetSharedDateAttribute(Entity& entity, std::string_view attributeName, const IO::SystemDateTime& value);

}  // namespace Tarvo::Framework
