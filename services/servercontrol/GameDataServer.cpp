/*
 * Builds the dated address, sends the GET and turns the finished request into a GameDataReply. Get
 * hands back a request still under way; the caller waits until it is done and only then passes it
 * to Read. The one state kept here is the test date, which RequestUrl consults on each call.
 */
#include "services/servercontrol/GameDataServer.h"

#include <exception>

#include "base/helpers/Utility.h"
#include "engine/platform/Http.h"

namespace Tarvo::ServerControl {

namespace {
std::optional<GameDataServer::Date> g_TestDate;
}

void GameDataServer::SetLocalDateForTests(std::optional<Date> date) { g_TestDate = date; }

std::string GameDataServer::RequestUrl(std::string_view url) {
  if (g_TestDate) return Framework::Utility::UntiCacheURL(url, g_TestDate->Year, g_TestDate->Month, g_TestDate->Day);
  return Framework::Utility::UntiCacheURL(url);
}

std::shared_ptr<Engine::WebRequest> GameDataServer::Get(std::string_view url, double timeoutSeconds) {
  return Engine::Http::Get(RequestUrl(url), timeoutSeconds);
}

GameDataReply GameDataServer::Read(const Engine::WebRequest& request) {
  GameDataReply reply;
  reply.ByteCount = request.Bytes().size();
  // Tested before the size, so a failure without a body reports its own error text rather than
  // missing data.
  if (!request.Error().empty()) {
    reply.Error = request.Error();
    return reply;
  }
  if (reply.ByteCount == 0) {
    reply.Error = "The server sent no data";
    return reply;
  }
  // An exception from unpacking ends here as a failed reply, so callers need to look only at Ok.
  try {
    reply.Text = Framework::Utility::GetText(request);
  } catch (const std::exception& e) {
    reply.Error = std::string("The server's data does not unpack: ") + e.what();
    return reply;
  }
  reply.Ok = true;
  return reply;
}

}  // namespace Tarvo::ServerControl
