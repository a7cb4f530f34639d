// Logger: the scene singleton that copies every message of the engine log into
// this run's log file ("<data>/Log<n>.txt", n from a rotating set kept under the
// preference "LOGGERINDEX") and reports chosen kinds of message to a web service
// as form posts. Reports wait in a queue that is also kept in "<data>/PostExp.txt"
// (the newest MaxLogMemory, replaced atomically), and are sent one at a time,
// oldest first: 1 s apart, 30 s after a failure, 60 s once 20 in a row failed.
// Only an answer of exactly "success" counts as sent.
// Posting states: idle (disabled, queue empty) -> waiting (_PostTW) -> posting -> waiting or idle.
// Its own failures (a log or queue file that cannot be written) are reported to
// the engine log but never queued, so the logger cannot feed itself. It writes
// only what the log carries (which holds no secrets) and never the report
// address. Instance is the first live logger; a later one at the scene root
// destroys its object, one below a parent stays inert. Messages may come from any
// thread; the file and the queue are guarded, the timer is started on the main
// thread: a routine there picks up what other threads queued, also while the
// logger idles disabled.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/values/TimeWatch.h"
#include "core/web/LoggerPostData.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace Tarvo::Framework {

class Logger : public Engine::Component {
 public:
  static constexpr int MAXFAILE = 20;
  static constexpr const char* LASTFILEINDEXKEY = "LOGGERINDEX";

  // Settings.
  bool LogApplicationMessage = true;
  int MaxFileCount = 1;
  int MaxLogMemory = 100;
  std::string AppId;
  std::string PostUrl;
  bool PostErrors = true;
  bool PostExceptions = true;
  bool PostAsserts = false;
  bool PostWarnings = false;
  bool PostLogs = false;

  static Logger* Instance() { return _Instance.Get(); }

  // Appends each present line and a line break to this run's file; nothing without a live logger.
  static void Log(const std::vector<std::optional<std::string>>& logs);
  static void Log(const std::exception& ex);
  // This run's log file, chosen on the first call of the run.
  static std::string GetFileName();
  static int LastFileIndex();
  static void SetLastFileIndex(int index);

  bool IsPostEnable() const;
  std::string PostFilename() const;
  // The queue in memory, oldest first (a copy).
  LoggerPostDataCollection::PostList Posts() const;
  bool IsPosting() const { return _IsPosting; }
  int FailCount() const { return _FailCount; }

  // A new run for tests: the file name is chosen again.
  static void ResetForTests();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  // Sends one report and ends with SendDone; a subclass may send differently.
  virtual void SendToServer(std::shared_ptr<LoggerPostData> post);
  void SendDone(bool success, std::string error);

 private:
  void Update() override;
  void OnLogMessage(const Engine::LogRecord& record);
  bool WantsPost(LogType type) const;
  void ScheduleFirstPost();
  void ReadAppVersion(bool logMissing);
  void SaveQueue();
  void LoadQueue();
  Engine::Routine PostRoutine(std::shared_ptr<LoggerPostData> post);
  // Schedules the reports other threads queued; runs while the object is active.
  Engine::Routine WatchOtherThreads();
  void KeepWatching();
  Engine::Routine SendRoutine(std::shared_ptr<LoggerPostData> post);
  // Appends text to this run's file; a failure is reported, never queued.
  static void Append(const std::string& text);
  static void ReportOwnFailure(const std::string& message);
  bool OnMainThread() const { return std::this_thread::get_id() == _MainThread; }

  static Engine::Ref<Logger> _Instance;
  static std::optional<std::string> _FileName;
  static std::recursive_mutex _FileMutex;

  std::atomic<std::int32_t> _AppVersion = 0;  // also read by reports from other threads
  std::atomic<bool> _VersionRead = false;
  LoggerPostDataCollection::PostList _Posts;
  mutable std::mutex _PostsMutex;
  TimeWatch _PostTW;
  bool _IsPosting = false;
  std::atomic<bool> _IgnoreMyLog = false;
  int _FailCount = 0;
  bool _Done = false;
  bool _Success = false;
  std::string _Error;
  bool _Inert = false;
  std::atomic<bool> _PostPending = false;  // a report came from another thread
  Engine::RoutineHandle _Watch;
  std::thread::id _MainThread;
  Engine::Log::Token _LogToken = 0;
};

}  // namespace Tarvo::Framework
