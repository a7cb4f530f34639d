// One call of the backend: a wait object a routine awaits. The first poll
// frames the request (FF FE FD FC, server key, Method, payload length, Data),
// posts it as the form field "bytes" to the address and keeps the request; a
// later poll sees the reply, strips '"' from both ends, decodes the Base64
// text and hands the bytes to ProcessResult. Once done, polls do nothing.
//
// Every way a call ends reports done with Success telling the outcome, and
// releases the request: sending fails, the HTTP client reports an error (a
// time-out included; RequestTimeout seconds, a setting), the reply is not
// Base64, or ProcessResult throws. Errors are logged without the frame, so
// the server key never reaches the log. Destroying a running instruction
// aborts its request.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Bytes.h"
#include "engine/core/CustomYieldInstruction.h"

namespace Engine {
class WebRequest;
}

namespace Quorv::Service {

class BaseServiceInstruction : public Engine::CustomYieldInstruction {
 public:
  static constexpr double DefaultRequestTimeout = 30.0;
  static double RequestTimeout();
  static void SetRequestTimeout(double seconds);

  // Posts to GameSettings' ServerAddress as it is now.
  BaseServiceInstruction();
  explicit BaseServiceInstruction(std::string serverAddress);
  ~BaseServiceInstruction() override;
  BaseServiceInstruction(const BaseServiceInstruction&) = delete;
  BaseServiceInstruction& operator=(const BaseServiceInstruction&) = delete;

  bool keepWaiting() override;

  bool Success = false;

  // The running request; empty before sending and once its reply is handled.
  const std::shared_ptr<Engine::WebRequest>& AsyncOperation() const { return _AsyncOperation; }
  const std::string& ServerAddress() const { return _ServerAddress; }

  // Readers for ProcessResult; nullptr is absent content. Decoding errors reach the caller.
  static bool GetAsBool(const Engine::Bytes* content);
  static std::string GetAsText(const Engine::Bytes* content);
  static int GetAsInt(const Engine::Bytes* content);

 protected:
  virtual void ProcessResult(const Engine::Bytes& content) = 0;
  virtual std::string Method() = 0;
  // The payload; nullopt (no array) fails the sending.
  virtual std::optional<Engine::Bytes> Data() { return Engine::Bytes(); }

  // The class name for the log, without namespaces.
  std::string ClassName() const;

 private:
  void Send();
  void Finish();

  std::shared_ptr<Engine::WebRequest> _AsyncOperation;
  bool _IsDone = false;
  bool _Executed = false;
  std::string _ServerAddress;
};

}  // namespace Quorv::Service
