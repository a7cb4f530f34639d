// Error types of the save streams and helpers, beside the engine's own. They
// carry the fixed English message of the operation that failed. Readers of
// outside data (saves, files, preference entries) throw these; callers that load
// saved data catch Engine::Exception, log and fall back.
#pragma once

#include "engine/core/Exceptions.h"

namespace Tarvo::Framework::IO {

// A file or stream operation failed (cannot open, cannot overwrite, bad seek).
class IOException : public Engine::Exception {
 public:
  using Engine::Exception::Exception;
};

// The data ended before the value being read was complete.
class EndOfStreamException : public IOException {
 public:
  EndOfStreamException() : IOException("Unable to read beyond the end of the stream.") {}
  using IOException::IOException;
};

class FileNotFoundException : public IOException {
 public:
  using IOException::IOException;
};

// An element of another implementation was handed where an XmlElement is needed.
class InvalidCastException : public Engine::Exception {
 public:
  using Engine::Exception::Exception;
};

// More array items than the saved count announced.
class IndexOutOfRangeException : public Engine::Exception {
 public:
  IndexOutOfRangeException() : Engine::Exception("Index was outside the bounds of the array.") {}
  using Engine::Exception::Exception;
};

// A value does not fit its type (a byte-array character above 255, a negative count).
class OverflowException : public Engine::Exception {
 public:
  using Engine::Exception::Exception;
};

// Malformed XML text.
class XmlException : public Engine::FormatException {
 public:
  using Engine::FormatException::FormatException;
};

}  // namespace Tarvo::Framework::IO
