// Base64 with the standard alphabet and '=' padding, no line breaks (RFC 4648).
// Decode skips white space (space, tab, CR, LF) anywhere and returns nullopt for
// any other character outside the alphabet, misplaced padding or a length that
// is not a whole number of 4-character groups.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Bytes.h"

namespace Engine {

class Base64 {
 public:
  static std::string Encode(const Bytes& bytes);
  static std::string Encode(const std::uint8_t* data, std::size_t size);
  static std::optional<Bytes> Decode(std::string_view text);
};

}  // namespace Engine
