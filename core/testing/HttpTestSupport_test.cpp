#include "core/testing/HttpTestSupport.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace Tarvo::Framework::Testing {
namespace {

// A client socket on the server's port; closed with the object.
class RawClient {
 public:
  explicit RawClient(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    if (fd_ < 0) return;
    // A bound on every read, so a server that never answers fails the test instead of hanging it.
    timeval wait{LoopbackServer::kRequestWaitSeconds + 10, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    connected_ = connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawClient() {
    if (fd_ >= 0) close(fd_);
  }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool connected() const { return connected_; }
  bool Send(const std::string& text) {
    return send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
  }
  // Everything until the server closes the connection or the read bound passes; closed tells which.
  std::string ReadToEnd(bool& closed) {
    std::string all;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = recv(fd_, buffer, sizeof buffer, 0)) > 0) all.append(buffer, static_cast<std::size_t>(n));
    closed = n == 0;
    return all;
  }

 private:
  int fd_;
  bool connected_ = false;
};

// On a loaded machine a client can connect well before its request goes out;
// the server must still answer it, and close the connection after the answer so
// that nothing idle holds Stop().
TEST(LoopbackServerTest, AClientThatSendsLongAfterConnectingIsAnsweredAndThenClosed) {
  LoopbackServer server;
  server.server.Get("/late", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("answered", "text/plain");
  });
  server.Start();
  for (int delayMs : {0, 50, 300}) {
    RawClient client(server.Port());
    ASSERT_TRUE(client.connected()) << delayMs;
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));  // the slow client itself, not a wait for the server
    ASSERT_TRUE(client.Send("GET /late HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")) << delayMs;
    bool closed = false;
    const std::string reply = client.ReadToEnd(closed);
    EXPECT_TRUE(closed) << delayMs << " ms: the server keeps the connection";
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << delayMs << " ms: " << reply;
    EXPECT_NE(reply.find("Connection: close"), std::string::npos) << reply;
    EXPECT_EQ(reply.substr(reply.size() >= 8 ? reply.size() - 8 : 0), "answered") << reply;
  }
  server.Stop();
}

}  // namespace
}  // namespace Tarvo::Framework::Testing
