// A one-operation text converter: the text to show for a given text (UTF-8 in
// and out). Implemented by the shaping converter and the typed-input converter.
// The empty string stands for a missing text, in and out.
#pragma once

#include <string>
#include <string_view>

namespace Tarvo::Framework::Text {

class ITextConverter {
 public:
  virtual ~ITextConverter() = default;
  virtual std::string Convert(std::string_view source) = 0;
};

}  // namespace Tarvo::Framework::Text
