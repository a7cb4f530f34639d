/*
 * Each overload turns the text of an XML element into one field and writes the field only once the
 * whole value has parsed. Failed numbers, bools and vectors leave their element name in a shared
 * static list, which the loading record empties through UnreadFields::Take.
 */
#include "core/settings/FieldText.h"

#include <optional>

#include "io/NumberText.h"
#include "io/XmlLoadStream.h"

namespace Tarvo::Framework::detail {

namespace {

std::vector<std::string>& Unread() {
  static std::vector<std::string> names;
  return names;
}

template <class T>
std::optional<T> Parse(IO::IXmlElement& child) {
  // A missing value and one that does not parse both come back as nullopt, so callers treat them
  // alike.
  const std::optional<std::string_view> text = IO::XmlLoadStream::GetValue(child);
  return text ? IO::NumberText::TryParse<T>(*text) : std::nullopt;
}

template <class T>
bool ReadNumber(IO::IXmlElement& child, T& field) {
  const std::optional<T> value = Parse<T>(child);
  if (!value) {
    UnreadFields::Note(child.Name());
    return false;
  }
  field = *value;
  return true;
}

}  // namespace

bool ReadField(IO::IXmlElement& child, bool& field) { return ReadNumber(child, field); }
bool ReadField(IO::IXmlElement& child, std::int32_t& field) { return ReadNumber(child, field); }
bool ReadField(IO::IXmlElement& child, float& field) { return ReadNumber(child, field); }

bool ReadField(IO::IXmlElement& child, Engine::Vector2& field) {
  IO::IXmlElement* x = child.Item("X");
  IO::IXmlElement* y = child.Item("Y");
  const std::optional<float> vx = x ? Parse<float>(*x) : std::nullopt;
  const std::optional<float> vy = y ? Parse<float>(*y) : std::nullopt;
  // Both parts are parsed before the field is touched, so a bad Y cannot leave a new X beside an
  // old Y. The vector's own name is noted, not the part's.
  if (!vx || !vy) {
    UnreadFields::Note(child.Name());
    return false;
  }
  field = Engine::Vector2(*vx, *vy);
  return true;
}

bool ReadField(IO::IXmlElement& child, std::string& field) {
  if (child.Value()) {
    field = *child.Value();
    return true;
  }
  if (const std::optional<std::string_view> text = IO::XmlLoadStream::GetValue(child)) {
    field = std::string(*text);
    return true;
  }
  // An empty string is written as an element without text.
  field.clear();
  return true;
}

void UnreadFields::Note(std::string_view name) { Unread().emplace_back(name); }

std::vector<std::string> UnreadFields::Take() {
  std::vector<std::string> names;
  // The swap hands the names over and leaves the shared list empty, so each failure is reported
  // once.
  names.swap(Unread());
  return names;
}

}  // namespace Tarvo::Framework::detail
