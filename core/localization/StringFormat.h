// StringFormat: composite format strings as display code writes them. "{n}" takes
// argument n's text, "{n:F2}" formats a numeric argument n with that numeric format
// (invariant form, see NumericFormat); "{{" and "}}" are braces. An item naming an
// argument that is not there, or an unclosed brace, is kept as it stands (display
// text never throws); a format the numeric formatter refuses throws its
// Engine::FormatException, as a caller's error.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace Tarvo::Framework {

struct FormatArg {
  FormatArg(std::string value) : text(std::move(value)) {}
  FormatArg(std::string_view value) : text(value) {}
  FormatArg(const char* value) : text(value ? value : "") {}
  FormatArg(std::int32_t value) : text(std::to_string(value)), number(static_cast<double>(value)) {}
  FormatArg(std::int64_t value) : text(std::to_string(value)), number(static_cast<double>(value)) {}
  FormatArg(float value);
  FormatArg(double value) : FormatArg(static_cast<float>(value)) {}

  std::string text;
  std::optional<double> number;
};

std::string StringFormat(std::string_view format, std::initializer_list<FormatArg> args);

}  // namespace Tarvo::Framework
