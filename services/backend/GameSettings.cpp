#include "services/backend/GameSettings.h"

#include <memory>

namespace Quorv::Service {
namespace {

std::unique_ptr<GameSettings>& TheInstance() {
  static std::unique_ptr<GameSettings> instance;
  return instance;
}

std::string Trimmed(const std::string& text) {
  const char* blanks = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

void GameSettings::RegisterGroup() { Tarvo::Plugins::Settings::RegisterType<GameSettings>(); }

GameSettings& GameSettings::Instance() {
  std::unique_ptr<GameSettings>& instance = TheInstance();
  if (!instance) instance = std::make_unique<GameSettings>();
  return *instance;
}

const std::string& GameSettings::Cached(std::optional<std::string>& cache, const char* key) {
  if (!cache) cache = Stream().GetString(key, "");
  return *cache;
}

void GameSettings::Store(std::optional<std::string>& cache, const char* key, std::optional<std::string> value) {
  cache = value && !value->empty() ? Trimmed(*value) : std::string();
  Stream().Set(key, cache);
}

const std::string& GameSettings::ServerAddress() { return Cached(_ServerAddress, "GGS_RSA"); }
void GameSettings::SetServerAddress(std::optional<std::string> value) { Store(_ServerAddress, "GGS_RSA", std::move(value)); }
const std::string& GameSettings::ServerKey() { return Cached(_ServerKey, "GGS_RSK"); }
void GameSettings::SetServerKey(std::optional<std::string> value) { Store(_ServerKey, "GGS_RSK", std::move(value)); }

void GameSettings::ResetForTests() { TheInstance().reset(); }

}  // namespace Quorv::Service
