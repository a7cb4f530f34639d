// The game's plug-in settings group: the backend's address ("GGS_RSA") and the
// server key every request carries ("GGS_RSK"), both empty unless the settings
// asset names them; nothing of either lives in code. Each is read from the
// store once and cached; the setters store "" for an absent or empty value and
// trim white space from any other. The key is never logged. RegisterGroup puts
// the group among the plug-in settings groups; the program calls it once at start.
#pragma once

#include <optional>
#include <string>

#include "core/plugins/PluginSettings.h"

namespace Quorv::Service {

class GameSettings final : public Tarvo::Plugins::Settings {
 public:
  static GameSettings& Instance();
  static void RegisterGroup();

  std::string Name() const override { return "Game Settings"; }

  const std::string& ServerAddress();
  void SetServerAddress(std::optional<std::string> value);
  const std::string& ServerKey();
  void SetServerKey(std::optional<std::string> value);

  static void ResetForTests();

 private:
  const std::string& Cached(std::optional<std::string>& cache, const char* key);
  void Store(std::optional<std::string>& cache, const char* key, std::optional<std::string> value);

  std::optional<std::string> _ServerAddress;
  std::optional<std::string> _ServerKey;
};

}  // namespace Quorv::Service
