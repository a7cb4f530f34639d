#include "services/backend/BaseServiceInstruction.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Http.h"
#include "services/backend/Encoder.h"
#include "services/backend/GameSettings.h"
#include "services/backend/ReplyRecords.h"

namespace Quorv::Service {
namespace {

double& Timeout() {
  static double seconds = BaseServiceInstruction::DefaultRequestTimeout;
  return seconds;
}

const std::uint8_t kDataStarter[] = {0xFF, 0xFE, 0xFD, 0xFC};

void LogFailure(const std::exception& error) {
  Engine::Log::Error(error.what());
  try {
    std::rethrow_if_nested(error);
  } catch (const std::exception& inner) {
    Engine::Log::Error(inner.what());
  } catch (...) {
  }
}

}  // namespace

double BaseServiceInstruction::RequestTimeout() { return Timeout(); }
void BaseServiceInstruction::SetRequestTimeout(double seconds) { Timeout() = seconds; }

BaseServiceInstruction::BaseServiceInstruction() : _ServerAddress(GameSettings::Instance().ServerAddress()) {}

BaseServiceInstruction::BaseServiceInstruction(std::string serverAddress) : _ServerAddress(std::move(serverAddress)) {}

BaseServiceInstruction::~BaseServiceInstruction() {
  if (_AsyncOperation) _AsyncOperation->Abort();
}

std::string BaseServiceInstruction::ClassName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && plain != nullptr ? plain : mangled;
  std::free(plain);
  const std::size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

void BaseServiceInstruction::Send() {
  _IsDone = false;
  _Executed = true;
  try {
    const std::optional<Engine::Bytes> data = Data();
    if (!data) throw Engine::ArgumentNullException("the request of " + ClassName() + " has no data");
    Quorv::Encoding::Encoder::DBinaryWriter frame;
    for (std::uint8_t b : kDataStarter) frame.Write(b);
    frame.Write(std::string_view(GameSettings::Instance().ServerKey()));
    frame.Write(std::string_view(Method()));
    frame.Write(std::span<const std::uint8_t>(*data));
    Engine::WebForm form;
    form.AddBinaryData("bytes", std::move(frame.Buffer()));
    _AsyncOperation = Engine::Http::PostForm(_ServerAddress, std::move(form), RequestTimeout());
  } catch (const std::exception& error) {
    LogFailure(error);
    _IsDone = true;
  }
}

void BaseServiceInstruction::Finish() {
  _IsDone = true;
  const std::shared_ptr<Engine::WebRequest> request = std::move(_AsyncOperation);
  _AsyncOperation.reset();
  if (!request->Error().empty()) {
    Engine::Log::Info("error at " + ClassName() + ": " + request->Error());
    Success = false;
    return;
  }
  std::string text = request->Text();
  const std::size_t first = text.find_first_not_of('"');
  text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of('"') - first + 1);
  // A reply that is not Base64 fails the call like any other bad reply.
  const std::optional<Engine::Bytes> content = Engine::Base64::Decode(text);
  if (!content) {
    Engine::Log::Error("the reply to " + ClassName() + " is not Base64");
    Success = false;
    return;
  }
  Success = true;
  try {
    ProcessResult(*content);
  } catch (const std::exception& error) {
    Engine::Log::Error(error.what());
    Success = false;
  }
}

bool BaseServiceInstruction::keepWaiting() {
  if (!_Executed) Send();
  if (_AsyncOperation && _AsyncOperation->IsDone()) Finish();
  return !_IsDone;
}

bool BaseServiceInstruction::GetAsBool(const Engine::Bytes* content) {
  if (content == nullptr) return false;
  return Quorv::Encoding::Encoder::Decode<BooleanData>(*content).Value;
}

std::string BaseServiceInstruction::GetAsText(const Engine::Bytes* content) {
  if (content == nullptr) return "";
  return Quorv::Encoding::Encoder::Decode<TextData>(*content).Text.value_or("");
}

int BaseServiceInstruction::GetAsInt(const Engine::Bytes* content) {
  if (content == nullptr) return 0;
  return Quorv::Encoding::Encoder::Decode<IntData>(*content).Value;
}

}  // namespace Quorv::Service
