// HTTP over libcurl on one background worker. Results are handed over on the
// main thread by Http::Pump() (once a frame), so IsDone() and the results stay
// fixed within a frame; a routine awaits a request through IsDone(). Every request
// has a time-out. Errors never throw: Error() and ErrorKind() tell them. Create,
// read and pump on the main thread; Abort from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Bytes.h"

namespace Engine {

// A form with text and binary fields, kept in the order added. Without binary
// fields it is sent url-encoded, with any binary field as multipart/form-data.
class WebForm {
 public:
  struct Field {
    std::string name;
    Engine::Bytes data;
    bool binary = false;
    std::string fileName;     // binary fields only
    std::string contentType;  // binary fields only
  };

  void AddField(std::string name, std::string_view value);
  void AddBinaryData(std::string name, Engine::Bytes data, std::string fileName = "file.dat",
                     std::string contentType = "application/octet-stream");
  const std::vector<Field>& Fields() const { return fields_; }
  bool HasBinary() const;

 private:
  std::vector<Field> fields_;
};

enum class WebErrorKind { None, Network, Timeout, Http, Aborted, File };

// One request. An answer with status 400 or above is an HTTP error, its body kept.
// A download goes to a temporary file beside the target, renamed over it only
// when complete: a broken download never leaves a file under the final name.
class WebRequest {
 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;

  bool IsDone() const { return done_; }
  int Status() const { return status_; }  // 0 when no answer came
  const std::string& Error() const { return error_; }  // empty on success
  WebErrorKind ErrorKind() const { return errorKind_; }
  bool IsNetworkError() const { return errorKind_ != WebErrorKind::None && errorKind_ != WebErrorKind::Http; }
  bool IsHttpError() const { return errorKind_ == WebErrorKind::Http; }
  std::string Text() const { return std::string(body_.begin(), body_.end()); }
  const Engine::Bytes& Bytes() const { return body_; }  // empty for downloads
  // Names in lower case; repeated headers joined with ", ". Only the final answer's (after redirects).
  const std::map<std::string, std::string>& ResponseHeaders() const { return responseHeaders_; }
  std::string GetResponseHeader(std::string_view name) const;  // any case; empty when absent

  const std::string& Url() const { return url_; }
  const std::string& Method() const { return method_; }  // "GET" or "POST"
  const Headers& RequestHeaders() const { return requestHeaders_; }
  const WebForm& Form() const { return form_; }
  const std::string& DownloadPath() const { return downloadPath_; }  // empty unless a download

  // Ends the request as soon as the worker sees it, with the kind Aborted.
  void Abort() { abort_ = true; }
  // Runs inside Pump on the main thread when the request is done (at once if it already is).
  void OnDone(std::function<void(WebRequest&)> callback);

 private:
  friend class Http;
  friend struct HttpWorker;

  std::string url_;
  std::string method_ = "GET";
  Headers requestHeaders_;
  WebForm form_;
  std::string downloadPath_;
  double timeoutSeconds_ = 30;
  std::uint64_t maxBytes_ = 0;  // downloads: 0 for no cap

  std::atomic<bool> abort_{false};
  bool done_ = false;
  int status_ = 0;
  std::string statusLine_;
  std::string error_;
  WebErrorKind errorKind_ = WebErrorKind::None;
  Engine::Bytes body_;
  std::map<std::string, std::string> responseHeaders_;
  std::vector<std::function<void(WebRequest&)>> callbacks_;
};

// What a test fake answers instead of the network (see SetFakeForTests).
struct FakeResponse {
  int status = 200;
  Engine::Bytes body;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string error;                           // non-empty: a network error with this text
};

class Http {
 public:
  using Headers = WebRequest::Headers;
  static constexpr double kDefaultTimeout = 30;
  static constexpr double kDefaultDownloadTimeout = 600;
  static constexpr std::size_t kMaxBodyBytes = 256u << 20;  // larger answers fail; use Download

  static std::shared_ptr<WebRequest> Get(std::string url, double timeoutSeconds = kDefaultTimeout,
                                         Headers headers = {});
  static std::shared_ptr<WebRequest> PostForm(std::string url, WebForm form,
                                              double timeoutSeconds = kDefaultTimeout, Headers headers = {});
  // The body goes to path (via a temporary file); Bytes() stays empty. A body
  // longer than maxBytes (0: no cap) fails with "Response too large" and leaves no file.
  static std::shared_ptr<WebRequest> Download(std::string url, std::string path,
                                              double timeoutSeconds = kDefaultDownloadTimeout, Headers headers = {},
                                              std::uint64_t maxBytes = 0);

  // Hands finished requests over and runs their callbacks. Main thread, once a frame.
  static void Pump();
  static std::size_t PendingCount();  // started and not yet handed over
  // Ends every request (kind Aborted, done at once) and stops the worker.
  static void Shutdown();

  // When set, requests are answered by the function (on the main thread, when
  // started) and handed over by the next Pump; nothing reaches the network.
  using Fake = std::function<FakeResponse(const WebRequest& request)>;
  static void SetFakeForTests(Fake fake);

 private:
  static std::shared_ptr<WebRequest> Start(std::shared_ptr<WebRequest> request);
};

}  // namespace Engine
