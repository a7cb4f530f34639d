#include "engine/platform/Http.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/platform/Files.h"

namespace Engine {

void WebForm::AddField(std::string name, std::string_view value) {
  fields_.push_back({std::move(name), Engine::Bytes(value.begin(), value.end()), false, {}, {}});
}

void WebForm::AddBinaryData(std::string name, Engine::Bytes data, std::string fileName,
                            std::string contentType) {
  fields_.push_back({std::move(name), std::move(data), true, std::move(fileName), std::move(contentType)});
}

bool WebForm::HasBinary() const {
  return std::any_of(fields_.begin(), fields_.end(), [](const Field& f) { return f.binary; });
}

std::string WebRequest::GetResponseHeader(std::string_view name) const {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto it = responseHeaders_.find(lower);
  return it == responseHeaders_.end() ? std::string() : it->second;
}

void WebRequest::OnDone(std::function<void(WebRequest&)> callback) {
  if (done_) {
    callback(*this);
    return;
  }
  callbacks_.push_back(std::move(callback));
}

namespace {

std::string Trim(std::string_view text) {
  std::size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(begin, end - begin + 1));
}

}  // namespace

// One transfer on the worker: the request and what curl needs alive for it.
struct Transfer {
  std::shared_ptr<WebRequest> request;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  curl_mime* mime = nullptr;
  std::string postBody;
  int fd = -1;
  std::string tempPath;
  bool tooLarge = false;
  std::uint64_t written = 0;  // bytes written to the download's file
  bool writeFailed = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  // Worker-side results, moved into the request when it finishes.
  int status = 0;
  std::string statusLine;
  Engine::Bytes body;
  std::map<std::string, std::string> responseHeaders;
};

struct HttpWorker {
  std::mutex mutex;
  std::condition_variable idle;
  std::vector<std::shared_ptr<WebRequest>> incoming;
  std::vector<std::shared_ptr<WebRequest>> finished;  // waiting for Pump
  std::vector<std::shared_ptr<WebRequest>> inFlight;  // started, not yet handed over
  bool stop = false;
  std::thread thread;
  CURLM* multi = nullptr;
  Http::Fake fake;

  static HttpWorker& Instance() {
    static HttpWorker worker;
    return worker;
  }

  ~HttpWorker() { Stop(); }

  void EnsureRunning() {
    if (thread.joinable()) return;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
    stop = false;
    thread = std::thread([this] { Loop(); });
  }

  void Stop() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    if (thread.joinable()) {
      curl_multi_wakeup(multi);
      thread.join();
    }
    if (multi != nullptr) curl_multi_cleanup(multi);
    multi = nullptr;
  }

  void Submit(const std::shared_ptr<WebRequest>& request) {
    Http::Fake answer;
    {
      std::lock_guard lock(mutex);
      inFlight.push_back(request);
      if (!fake) {
        EnsureRunning();
        incoming.push_back(request);
        curl_multi_wakeup(multi);
        return;
      }
      answer = fake;
    }
    Deliver(request, answer(*request));
    std::lock_guard lock(mutex);
    finished.push_back(request);
  }

  // Fills a request from a fake's answer (main thread).
  static void Deliver(const std::shared_ptr<WebRequest>& request, const FakeResponse& response) {
    WebRequest& r = *request;
    if (!response.error.empty()) {
      r.error_ = response.error;
      r.errorKind_ = WebErrorKind::Network;
      return;
    }
    r.status_ = response.status;
    r.responseHeaders_ = response.headers;
    if (response.status >= 400) {
      r.error_ = "HTTP/1.1 " + std::to_string(response.status);
      r.errorKind_ = WebErrorKind::Http;
    }
    if (r.downloadPath_.empty()) {
      r.body_ = response.body;
    } else if (r.errorKind_ == WebErrorKind::None && r.maxBytes_ != 0 && response.body.size() > r.maxBytes_) {
      r.error_ = "Response too large";
      r.errorKind_ = WebErrorKind::Network;
    } else if (r.errorKind_ == WebErrorKind::None && !Files::ReplaceAtomically(r.downloadPath_, response.body)) {
      r.error_ = "Cannot write " + r.downloadPath_;
      r.errorKind_ = WebErrorKind::File;
    }
  }

  // ---- Worker thread ----

  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    if (t->fd >= 0) {
      const std::uint64_t cap = t->request->maxBytes_;
      if (cap != 0 && t->written + n > cap) {
        t->tooLarge = true;
        return 0;
      }
      t->written += n;
      if (Files::WriteAll(t->fd, reinterpret_cast<const std::uint8_t*>(data), n)) return n;
      t->writeFailed = true;
      return 0;
    }
    if (t->body.size() + n > Http::kMaxBodyBytes) {
      t->tooLarge = true;
      return 0;
    }
    t->body.insert(t->body.end(), data, data + n);
    return n;
  }

  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
      // A new answer (after a redirect or 100 Continue): only the last one counts.
      t->responseHeaders.clear();
      t->statusLine = Trim(line);
      return size * count;
    }
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return size * count;
    std::string name(line.substr(0, colon));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string value = Trim(line.substr(colon + 1));
    auto [it, added] = t->responseHeaders.emplace(name, value);
    if (!added) it->second += ", " + value;
    return size * count;
  }

  // Prepares curl for a request; false (and the request failed) when it cannot start.
  static bool Prepare(Transfer& t) {
    WebRequest& r = *t.request;
    t.easy = curl_easy_init();
    if (t.easy == nullptr) return false;
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url_.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // At least 1 ms and at most a day; a NaN time-out takes the default.
    double seconds = std::isnan(r.timeoutSeconds_) ? Http::kDefaultTimeout : r.timeoutSeconds_;
    long timeoutMs = static_cast<long>(std::clamp(seconds * 1000, 1.0, 86400000.0));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    for (const auto& [name, value] : r.requestHeaders_) {
      t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
    }
    if (r.method_ == "POST") {
      t.headers = curl_slist_append(t.headers, "Expect:");  // no 100-continue round trip
      if (r.form_.HasBinary()) {
        t.mime = curl_mime_init(e);
        for (const WebForm::Field& f : r.form_.Fields()) {
          curl_mimepart* part = curl_mime_addpart(t.mime);
          curl_mime_name(part, f.name.c_str());
          curl_mime_data(part, reinterpret_cast<const char*>(f.data.data()), f.data.size());
          if (f.binary) {
            curl_mime_filename(part, f.fileName.c_str());
            curl_mime_type(part, f.contentType.c_str());
          }
        }
        curl_easy_setopt(e, CURLOPT_MIMEPOST, t.mime);
      } else {
        for (const WebForm::Field& f : r.form_.Fields()) {
          if (!t.postBody.empty()) t.postBody.push_back('&');
          // curl reads a length of 0 as "up to the NUL": an empty field must still point at one.
          char* name = curl_easy_escape(e, f.name.c_str(), static_cast<int>(f.name.size()));
          char* value = curl_easy_escape(e, f.data.empty() ? "" : reinterpret_cast<const char*>(f.data.data()),
                                         static_cast<int>(f.data.size()));
          t.postBody += std::string(name) + "=" + value;
          curl_free(name);
          curl_free(value);
        }
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.postBody.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.postBody.c_str());
      }
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    if (!r.downloadPath_.empty()) {
      t.fd = Files::CreateUnique(r.downloadPath_ + ".download-", t.tempPath);
      if (t.fd < 0) {
        r.error_ = "Cannot create a temporary file beside " + r.downloadPath_;
        r.errorKind_ = WebErrorKind::File;
        return false;
      }
    }
    return true;
  }

  // Moves the outcome into the request and cleans up (worker thread).
  static void Finish(Transfer& t, CURLcode code, bool aborted) {
    WebRequest& r = *t.request;
    if (r.errorKind_ == WebErrorKind::None) {
      if (aborted) {
        r.error_ = "Request aborted";
        r.errorKind_ = WebErrorKind::Aborted;
      } else if (code == CURLE_OPERATION_TIMEDOUT) {
        r.error_ = "Request timeout";
        r.errorKind_ = WebErrorKind::Timeout;
      } else if (t.tooLarge) {
        r.error_ = "Response too large";
        r.errorKind_ = WebErrorKind::Network;
      } else if (t.writeFailed) {
        r.error_ = "Cannot write " + t.tempPath;
        r.errorKind_ = WebErrorKind::File;
      } else if (code != CURLE_OK) {
        r.error_ = t.errorBuffer[0] != '\0' ? std::string(t.errorBuffer) : curl_easy_strerror(code);
        r.errorKind_ = WebErrorKind::Network;
      }
    }
    if (t.easy != nullptr && code == CURLE_OK) {
      long status = 0;
      curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
      t.status = static_cast<int>(status);
    }
    r.status_ = t.status;
    r.statusLine_ = t.statusLine;
    r.responseHeaders_ = std::move(t.responseHeaders);
    r.body_ = std::move(t.body);
    if (r.errorKind_ == WebErrorKind::None && r.status_ >= 400) {
      r.error_ = t.statusLine.empty() ? "HTTP/1.1 " + std::to_string(r.status_) : t.statusLine;
      r.errorKind_ = WebErrorKind::Http;
    }
    if (t.fd >= 0) {
      const int fd = std::exchange(t.fd, -1);
      if (r.errorKind_ != WebErrorKind::None) {
        ::close(fd);
        ::unlink(t.tempPath.c_str());
      } else if (!Files::CommitTemporary(fd, t.tempPath, r.downloadPath_)) {
        r.error_ = "Cannot write " + r.downloadPath_;
        r.errorKind_ = WebErrorKind::File;
      }
    }
    if (t.easy != nullptr) curl_easy_cleanup(t.easy);
    if (t.mime != nullptr) curl_mime_free(t.mime);
    if (t.headers != nullptr) curl_slist_free_all(t.headers);
    t.easy = nullptr;
    t.mime = nullptr;
    t.headers = nullptr;
  }

  void Loop() {
    std::vector<std::unique_ptr<Transfer>> active;
    for (;;) {
      std::vector<std::shared_ptr<WebRequest>> fresh;
      bool stopping;
      {
        std::lock_guard lock(mutex);
        fresh.swap(incoming);
        stopping = stop;
      }
      std::vector<std::unique_ptr<Transfer>> done;
      for (auto& request : fresh) {
        auto t = std::make_unique<Transfer>();
        t->request = std::move(request);
        if (!Prepare(*t)) {
          Finish(*t, CURLE_OK, false);
          done.push_back(std::move(t));
          continue;
        }
        curl_multi_add_handle(multi, t->easy);
        active.push_back(std::move(t));
      }
      // Aborted requests (or all, when stopping) end now.
      for (auto it = active.begin(); it != active.end();) {
        if (stopping || (*it)->request->abort_) {
          curl_multi_remove_handle(multi, (*it)->easy);
          Finish(**it, CURLE_OK, true);
          done.push_back(std::move(*it));
          it = active.erase(it);
        } else {
          ++it;
        }
      }
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        CURLcode code = message->data.result;
        auto it = std::find_if(active.begin(), active.end(), [&](const auto& t) { return t->easy == easy; });
        if (it == active.end()) continue;
        curl_multi_remove_handle(multi, easy);
        Finish(**it, code, false);
        done.push_back(std::move(*it));
        active.erase(it);
      }
      if (!done.empty()) {
        std::lock_guard lock(mutex);
        for (auto& t : done) finished.push_back(std::move(t->request));
      }
      if (stopping) return;
      curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
  }
};

std::shared_ptr<WebRequest> Http::Start(std::shared_ptr<WebRequest> request) {
  HttpWorker::Instance().Submit(request);
  return request;
}

std::shared_ptr<WebRequest> Http::Get(std::string url, double timeoutSeconds, Headers headers) {
  auto r = std::make_shared<WebRequest>();
  r->url_ = std::move(url);
  r->timeoutSeconds_ = timeoutSeconds;
  r->requestHeaders_ = std::move(headers);
  return Start(std::move(r));
}

std::shared_ptr<WebRequest> Http::PostForm(std::string url, WebForm form, double timeoutSeconds, Headers headers) {
  auto r = std::make_shared<WebRequest>();
  r->url_ = std::move(url);
  r->method_ = "POST";
  r->form_ = std::move(form);
  r->timeoutSeconds_ = timeoutSeconds;
  r->requestHeaders_ = std::move(headers);
  return Start(std::move(r));
}

std::shared_ptr<WebRequest> Http::Download(std::string url, std::string path, double timeoutSeconds, Headers headers,
                                           std::uint64_t maxBytes) {
  auto r = std::make_shared<WebRequest>();
  r->url_ = std::move(url);
  r->downloadPath_ = std::move(path);
  r->maxBytes_ = maxBytes;
  r->timeoutSeconds_ = timeoutSeconds;
  r->requestHeaders_ = std::move(headers);
  return Start(std::move(r));
}

void Http::Pump() {
  HttpWorker& w = HttpWorker::Instance();
  std::vector<std::shared_ptr<WebRequest>> ready;
  {
    std::lock_guard lock(w.mutex);
    ready.swap(w.finished);
    for (const auto& r : ready) std::erase(w.inFlight, r);
  }
  for (const auto& r : ready) r->done_ = true;
  for (const auto& r : ready) {
    auto callbacks = std::move(r->callbacks_);
    r->callbacks_.clear();
    for (auto& callback : callbacks) callback(*r);
  }
}

std::size_t Http::PendingCount() {
  HttpWorker& w = HttpWorker::Instance();
  std::lock_guard lock(w.mutex);
  return w.inFlight.size();
}

void Http::Shutdown() {
  HttpWorker& w = HttpWorker::Instance();
  w.Stop();
  std::vector<std::shared_ptr<WebRequest>> left;
  {
    std::lock_guard lock(w.mutex);
    left.swap(w.inFlight);
    w.incoming.clear();
    w.finished.clear();
  }
  for (const auto& r : left) {
    if (r->errorKind_ == WebErrorKind::None && r->status_ == 0) {
      r->error_ = "Request aborted";
      r->errorKind_ = WebErrorKind::Aborted;
    }
    r->done_ = true;
  }
}

void Http::SetFakeForTests(Fake fake) {
  HttpWorker& w = HttpWorker::Instance();
  std::lock_guard lock(w.mutex);
  w.fake = std::move(fake);
}

}  // namespace Engine
