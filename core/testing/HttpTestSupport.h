// For this folder's tests that talk HTTP: a loopback server (cpp-httplib) on a
// free port of 127.0.0.1, started by the test and stopped with it, and a frame
// pump that steps the manual clock while the HTTP worker runs in real time.
// Nothing here reaches any address but loopback; proxies from the environment
// are switched off.
#pragma once

#include <httplib.h>
#include <stdlib.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <thread>

#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"

namespace Tarvo::Framework::Testing {

class LoopbackServer {
 public:
  static constexpr time_t kRequestWaitSeconds = 20;
  httplib::Server server;

  LoopbackServer() {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
      unsetenv(name);
    }
    setenv("no_proxy", "*", 1);
    setenv("NO_PROXY", "*", 1);
  }
  ~LoopbackServer() { Stop(); }

  // Call after the handlers are set. Each connection serves one request and is
  // closed, so no idle connection holds Stop(). The wait for a request's first
  // byte stays long: a client slowed by a loaded machine can connect well before
  // it sends, and a short wait would drop it with an empty reply.
  void Start() {
    server.set_keep_alive_max_count(1);
    server.set_keep_alive_timeout(kRequestWaitSeconds);
    server.set_read_timeout(kRequestWaitSeconds, 0);
    port_ = server.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void Stop() {
    if (!thread_.joinable()) return;
    server.stop();
    thread_.join();
  }
  int Port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  std::thread thread_;
  int port_ = 0;
};

// An address on loopback where nothing listens (connection refused at once).
inline std::string UnreachableUrl() { return "http://127.0.0.1:1/"; }

// Frames of dt until done() holds or 20 s of wall time pass; false on the time-out.
inline bool PumpUntil(Engine::Testing::EngineFixture& fixture, const std::function<bool()>& done,
                      double dt = 1.0 / 60.0) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    Engine::Http::Pump();
    fixture.Step(dt);
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  return true;
}

}  // namespace Tarvo::Framework::Testing
