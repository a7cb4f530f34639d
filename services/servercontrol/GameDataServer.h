// GameDataServer: the one request that the server-content managers (versions,
// prices, house ads, notifications) send to the maker's game-data server, and
// the rule that judges its answer. The request is a plain GET of the manager's
// address with the day's anti-cache suffix (Utility::UntiCacheURL of the
// device's local date): no header, no body, no credentials. Unlike the server's
// own clients it has a time-out (the engine's, 30 s unless the caller gives
// another), so a server that never answers cannot hold a manager's single
// download slot for ever. https is verified as libcurl does; http is accepted.
//
// Judging: an error text (network, time-out, status 400 and above) or a body of
// 0 bytes fails the attempt; otherwise the body is the catalogue's text, plain
// or gzip-compressed (told by its first character, decoded as UTF-8). A gzip
// body that does not unpack fails the attempt too. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class WebRequest;
}

namespace Tarvo::ServerControl {

struct GameDataReply {
  bool Ok = false;          // the body arrived and reads as text
  std::string Error;        // why it failed; empty when Ok
  std::size_t ByteCount = 0;
  std::string Text;         // the catalogue text when Ok (may be empty for an empty gzip)
};

class GameDataServer {
 public:
  static constexpr double DefaultRequestTimeout = 30.0;

  // The address that is requested for url: url + "?" (none when url ends in one;
  // "&" when it already has a query) + year, month and day without leading zeros.
  static std::string RequestUrl(std::string_view url);
  static std::shared_ptr<Engine::WebRequest> Get(std::string_view url,
                                                 double timeoutSeconds = DefaultRequestTimeout);
  // Judges a finished request.
  static GameDataReply Read(const Engine::WebRequest& request);

  // Tests fix the local date of the suffix (nullopt: the device's date again).
  struct Date {
    int Year, Month, Day;
  };
  static void SetLocalDateForTests(std::optional<Date> date);
};

}  // namespace Tarvo::ServerControl
