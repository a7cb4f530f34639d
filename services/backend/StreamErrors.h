// The three ways a tagged stream fails: bad bytes (InvalidDataException),
// bytes that end too soon (EndOfStreamException), and a value of another kind
// than the reader or writer asked for (InvalidCastException). All reach the
// caller of Encode, Decode, ReadFrom or WriteTo; nothing in the stream catches.
#pragma once

#include "engine/core/Exceptions.h"

namespace Quorv::Encoding {

class InvalidDataException : public Engine::Exception {
 public:
  using Engine::Exception::Exception;
};

class EndOfStreamException : public InvalidDataException {
 public:
  using InvalidDataException::InvalidDataException;
};

class InvalidCastException : public Engine::Exception {
 public:
  using Engine::Exception::Exception;
};

}  // namespace Quorv::Encoding
