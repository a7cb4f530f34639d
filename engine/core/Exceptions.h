// The engine's exception types: thrown for a caller's error, each carrying the
// fixed English message of the operation that refused. Never used for control
// flow; loading outside data reports failures by status instead.
#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ArgumentException : public Exception {
 public:
  using Exception::Exception;
};

class ArgumentNullException : public ArgumentException {
 public:
  using ArgumentException::ArgumentException;
};

class ArgumentOutOfRangeException : public ArgumentException {
 public:
  using ArgumentException::ArgumentException;
};

class InvalidOperationException : public Exception {
 public:
  using Exception::Exception;
};

class IndexOutOfRangeException : public Exception {
 public:
  using Exception::Exception;
};

// The program itself is wrong (a subclass that supplies nothing to run).
class InvalidProgramException : public Exception {
 public:
  using Exception::Exception;
};

// A value is not of the kind an operation requires (a key of another track's kind).
class InvalidCastException : public Exception {
 public:
  using Exception::Exception;
};

// A component that another one needs is not on its object.
class MissingComponentException : public Exception {
 public:
  using Exception::Exception;
};

class NotSupportedException : public Exception {
 public:
  using Exception::Exception;
};

// Bad outside data that a format reader cannot recover from (truncated, malformed).
class FormatException : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace Engine
