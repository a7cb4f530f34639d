#include "engine/platform/Http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/testsupport/TempFolder.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;

// Pumps like the frame loop until the request is done (or 20 s pass).
bool WaitFor(const std::shared_ptr<WebRequest>& request) {
  auto until = std::chrono::steady_clock::now() + 20s;
  while (!request->IsDone() && std::chrono::steady_clock::now() < until) {
    Http::Pump();
    std::this_thread::sleep_for(2ms);
  }
  return request->IsDone();
}

// libcurl takes a proxy from the environment; the tests talk to loopback
// servers only, never through a proxy elsewhere.
void NoProxy() {
  for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
    unsetenv(name);
  }
  setenv("no_proxy", "*", 1);
  setenv("NO_PROXY", "*", 1);
}

class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NoProxy();
    server.Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
      seenAgent = req.get_header_value("X-Client");
      res.set_header("X-Answer", "42");
      res.set_header("Date", "Sun, 06 Nov 1994 08:49:37 GMT");
      res.set_content("success|\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", "text/plain");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    server.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
      multipart = req.is_multipart_form_data();
      for (const auto& [name, file] : req.files) received[name] = file.content;
      for (const auto& [name, value] : req.params) received[name] = value;
      res.set_content("success", "text/plain");
    });
    server.Get("/file", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(300000, 'f'), "application/octet-stream");
    });
    server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(100000, "application/octet-stream",
                               [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 if (offset >= 50000) return false;  // the connection drops half-way
                                 std::string chunk(std::min<std::size_t>(length, 50000 - offset), 'b');
                                 sink.write(chunk.data(), chunk.size());
                                 return true;
                               });
    });
    // One request a connection, so no idle connection holds stop(); a long wait for
    // the request itself, as a loaded machine may send it well after connecting.
    server.set_keep_alive_max_count(1);
    server.set_keep_alive_timeout(20);
    server.set_read_timeout(20, 0);
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);
  }
  void TearDown() override {
    server.stop();
    thread.join();
    Http::SetFakeForTests(nullptr);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::string seenAgent;
  bool multipart = false;
  std::map<std::string, std::string> received;
  Testing::TempFolder folder;
};

TEST_F(HttpTest, GetReadsBodyAndHeadersHandedOverByPump) {
  auto request = Http::Get(Url("/hello"), 10, {{"X-Client", "wordgame"}});
  std::vector<std::string> order;
  std::thread::id callbackThread;
  request->OnDone([&](WebRequest& r) {
    order.push_back("callback done=" + std::to_string(r.IsDone()));
    callbackThread = std::this_thread::get_id();
  });
  EXPECT_FALSE(request->IsDone());  // nothing is handed over before a Pump
  ASSERT_TRUE(WaitFor(request));
  order.push_back("after");
  EXPECT_EQ(order, (std::vector<std::string>{"callback done=1", "after"}));
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(request->Status(), 200);
  EXPECT_EQ(request->Text(), "success|\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85");
  EXPECT_EQ(request->GetResponseHeader("X-ANSWER"), "42");
  EXPECT_EQ(request->ResponseHeaders().at("date"), "Sun, 06 Nov 1994 08:49:37 GMT");
  EXPECT_EQ(seenAgent, "wordgame");
  EXPECT_EQ(Http::PendingCount(), 0u);
  bool late = false;
  request->OnDone([&](WebRequest&) { late = true; });  // already done: runs at once
  EXPECT_TRUE(late);
}

TEST_F(HttpTest, HttpErrorKeepsBody) {
  auto request = Http::Get(Url("/missing"));
  ASSERT_TRUE(WaitFor(request));
  EXPECT_TRUE(request->IsHttpError());
  EXPECT_FALSE(request->IsNetworkError());
  EXPECT_EQ(request->Status(), 404);
  EXPECT_NE(request->Error().find("404"), std::string::npos) << request->Error();
  EXPECT_EQ(request->Text(), "not here");
}

TEST_F(HttpTest, MultipartPostKeepsNulBytesInBinaryField) {
  std::vector<std::uint8_t> frame = {0x00, 0x01, 0x00, 0xFF, 0x00, 'a', 0x00, '\r', '\n', '-', '-'};
  WebForm form;
  form.AddField("gameid", "g1");
  form.AddBinaryData("bytes", frame);
  auto request = Http::PostForm(Url("/form"), form);
  ASSERT_TRUE(WaitFor(request));
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(request->Text(), "success");
  EXPECT_TRUE(multipart);
  EXPECT_EQ(received["gameid"], "g1");
  EXPECT_EQ(received["bytes"], std::string(frame.begin(), frame.end()));
}

TEST_F(HttpTest, TextFormIsUrlEncoded) {
  WebForm form;
  form.AddField("condition", "a&b=c d");
  form.AddField("name", "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85");
  form.AddField("stacktrace", "");  // an empty value is sent empty, not read past
  auto request = Http::PostForm(Url("/form"), form);
  ASSERT_TRUE(WaitFor(request));
  EXPECT_EQ(request->Error(), "");
  EXPECT_FALSE(multipart);
  EXPECT_EQ(received.count("stacktrace"), 1u);
  EXPECT_EQ(received["stacktrace"], "");
  EXPECT_EQ(received["condition"], "a&b=c d");
  EXPECT_EQ(received["name"], "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85");
}

TEST_F(HttpTest, DownloadWritesFileUnderFinalNameOnlyWhenComplete) {
  std::string path = folder / "main.12.P.obb";
  auto ok = Http::Download(Url("/file"), path);
  ASSERT_TRUE(WaitFor(ok));
  EXPECT_EQ(ok->Error(), "");
  EXPECT_TRUE(ok->Bytes().empty());
  EXPECT_EQ(Files::ReadText(path), std::string(300000, 'f'));
  EXPECT_EQ(Entries(), std::vector<std::string>{"main.12.P.obb"});

  std::string brokenPath = folder / "broken.bin";
  auto broken = Http::Download(Url("/broken"), brokenPath);
  ASSERT_TRUE(WaitFor(broken));
  EXPECT_TRUE(broken->IsNetworkError());
  EXPECT_FALSE(broken->Error().empty());
  EXPECT_FALSE(Files::Exists(brokenPath));
  EXPECT_EQ(Entries(), std::vector<std::string>{"main.12.P.obb"});  // no temporary file left

  // A failed download over an existing file leaves that file whole.
  auto over = Http::Download(Url("/broken"), path);
  ASSERT_TRUE(WaitFor(over));
  EXPECT_TRUE(over->IsNetworkError());
  EXPECT_EQ(Files::ReadText(path), std::string(300000, 'f'));
  auto missing = Http::Download(Url("/missing"), folder / "missing.bin");
  ASSERT_TRUE(WaitFor(missing));
  EXPECT_TRUE(missing->IsHttpError());
  EXPECT_FALSE(Files::Exists(folder / "missing.bin"));
  EXPECT_EQ(Entries(), std::vector<std::string>{"main.12.P.obb"});
}

TEST_F(HttpTest, ADownloadLongerThanItsCapFailsAndLeavesNoFile) {
  const std::string path = folder / "capped.bin";
  auto capped = Http::Download(Url("/file"), path, Http::kDefaultDownloadTimeout, {}, 1000);
  ASSERT_TRUE(WaitFor(capped));
  EXPECT_EQ(capped->Error(), "Response too large");
  EXPECT_FALSE(Files::Exists(path));
  EXPECT_TRUE(Entries().empty());
  auto fits = Http::Download(Url("/file"), path, Http::kDefaultDownloadTimeout, {}, 300000);
  ASSERT_TRUE(WaitFor(fits));
  EXPECT_EQ(fits->Error(), "");
}

// A download commits the way a replaced file does: interrupted between its
// synced temporary file and the rename, the old file stays whole.
TEST_F(HttpTest, DownloadCutBeforeItsRenameLeavesTheOldFile) {
  std::string path = folder / "main.12.P.obb";
  ASSERT_TRUE(Files::ReplaceAtomically(path, std::string_view("old")));
  std::string seen;
  Files::SetBeforeRenameHookForTests([&](const std::string& tempPath) {
    seen = Files::ReadText(tempPath).value_or("");
    return false;
  });
  auto cut = Http::Download(Url("/file"), path);
  ASSERT_TRUE(WaitFor(cut));
  Files::SetBeforeRenameHookForTests(nullptr);
  EXPECT_EQ(cut->ErrorKind(), WebErrorKind::File);
  EXPECT_EQ(seen, std::string(300000, 'f'));  // complete before the rename
  EXPECT_EQ(Files::ReadText(path), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{"main.12.P.obb"});
}

TEST_F(HttpTest, ServerThatNeverAnswersTimesOut) {
  // A listening socket nobody accepts from: the connection opens, no answer ever comes.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(fd, 4), 0);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
  auto started = std::chrono::steady_clock::now();
  auto request = Http::Get(url, 0.3);
  ASSERT_TRUE(WaitFor(request));
  close(fd);
  EXPECT_EQ(request->ErrorKind(), WebErrorKind::Timeout);
  EXPECT_EQ(request->Error(), "Request timeout");
  EXPECT_EQ(request->Status(), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
}

TEST_F(HttpTest, RefusedConnectionAndAbortAreErrors) {
  server.stop();
  thread.join();
  thread = std::thread([] {});
  auto refused = Http::Get(Url("/hello"));
  ASSERT_TRUE(WaitFor(refused));
  EXPECT_EQ(refused->ErrorKind(), WebErrorKind::Network);
  EXPECT_FALSE(refused->Error().empty());

  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(fd, 4);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  auto hanging = Http::Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/", 30);
  hanging->Abort();
  ASSERT_TRUE(WaitFor(hanging));
  close(fd);
  EXPECT_EQ(hanging->ErrorKind(), WebErrorKind::Aborted);
}

TEST_F(HttpTest, FakeAnswersWithoutNetwork) {
  std::vector<std::string> asked;
  Http::SetFakeForTests([&](const WebRequest& r) {
    asked.push_back(r.Method() + " " + r.Url());
    FakeResponse response;
    response.body = {'o', 'k'};
    response.headers["date"] = "Sun, 06 Nov 1994 08:49:37 GMT";
    return response;
  });
  auto request = Http::Get("http://example.invalid/x");
  EXPECT_FALSE(request->IsDone());
  Http::Pump();
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Text(), "ok");
  EXPECT_EQ(request->GetResponseHeader("Date"), "Sun, 06 Nov 1994 08:49:37 GMT");
  EXPECT_EQ(asked, std::vector<std::string>{"GET http://example.invalid/x"});
}

class Waiter : public Component {};

// A lambda, not a free function: clang cannot lay out the function sanitizer's
// prologue for the parts of a free coroutine in a build with coverage.
const auto AwaitAnswer = [](std::shared_ptr<WebRequest> request, std::vector<std::string>& trace) -> Routine {
  trace.push_back("waiting");
  co_await request;
  trace.push_back("resumed with " + request->Text());
};

class HttpRoutineTest : public Testing::EngineFixture {
 protected:
  void TearDown() override {
    Http::SetFakeForTests(nullptr);
    Http::Shutdown();
    EngineFixture::TearDown();
  }
};

TEST_F(HttpRoutineTest, RoutineAwaitsTheRequestUntilPumpHandsItOver) {
  Http::SetFakeForTests([](const WebRequest&) {
    FakeResponse response;
    response.body = {'o', 'k'};
    return response;
  });
  Ref<SceneObject> object = SceneObject::Create("web");
  Waiter& waiter = object->AddComponent<Waiter>();
  Step();
  std::vector<std::string> trace;
  auto request = Http::Get("http://127.0.0.1/answer");
  waiter.StartRoutine(AwaitAnswer(request, trace));
  StepFrames(3);  // answered, but not handed over without a Pump
  EXPECT_EQ(trace, std::vector<std::string>{"waiting"});
  Http::Pump();
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"waiting", "resumed with ok"}));
}

}  // namespace
}  // namespace Engine
