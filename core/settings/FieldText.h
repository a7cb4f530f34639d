// Reading one field of the XML save form without losing the current value:
// a child whose value is missing or does not parse as the field's type leaves
// the field as it was and is noted, so that the record that loads can log one
// line naming every such field (Settings does). Numbers are the invariant text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "io/IXmlElement.h"

namespace Tarvo::Framework::detail {

bool ReadField(IO::IXmlElement& child, bool& field);
bool ReadField(IO::IXmlElement& child, std::int32_t& field);
bool ReadField(IO::IXmlElement& child, float& field);
bool ReadField(IO::IXmlElement& child, Engine::Vector2& field);
// The text, else the value attribute, else the empty string (how an empty
// string is written).
bool ReadField(IO::IXmlElement& child, std::string& field);

// Names of the fields that failed to read since the last Take.
class UnreadFields {
 public:
  static void Note(std::string_view name);
  static std::vector<std::string> Take();
};

}  // namespace Tarvo::Framework::detail
