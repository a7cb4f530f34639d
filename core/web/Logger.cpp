#include "core/web/Logger.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "base/helpers/Utility.h"
#include "core/AppInfo.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Prefs.h"
#include "io/SaveUtil.h"

namespace Tarvo::Framework {

namespace {

constexpr const char* kConditionPrefix = "     condition : ";
constexpr const char* kStackTracePrefix = "       stackTrace : ";

// The engine reports exceptions that leave hooks and routines as errors that begin so.
LogType KindOf(Engine::LogLevel level, std::string_view message) {
  switch (level) {
    case Engine::LogLevel::Error: return message.starts_with("Exception") ? LogType::Exception : LogType::Error;
    case Engine::LogLevel::Assert: return LogType::Assert;
    case Engine::LogLevel::Warning: return LogType::Warning;
    case Engine::LogLevel::Info: return LogType::Log;
  }
  return LogType::Log;
}

std::string Entry(LogType type, std::string_view condition, std::string_view stackTrace) {
  std::string text = LogTypeName(type);
  text += '\n';
  text += kConditionPrefix;
  text += condition;
  text += '\n';
  text += kStackTracePrefix;
  text += stackTrace;
  text += '\n';
  return text;
}

// Set while the logger reports a failure of its own, on that thread.
thread_local bool t_Reporting = false;

}  // namespace

Engine::Ref<Logger> Logger::_Instance;
std::optional<std::string> Logger::_FileName;
std::recursive_mutex Logger::_FileMutex;

// ---- files ------------------------------------------------------------------------------------

int Logger::LastFileIndex() { return Engine::Prefs::GetInt(LASTFILEINDEXKEY, 0); }

void Logger::SetLastFileIndex(int index) { Engine::Prefs::SetInt(LASTFILEINDEXKEY, index); }

std::string Logger::GetFileName() {
  std::lock_guard lock(_FileMutex);
  if (_FileName) return *_FileName;
  const Logger* logger = Instance();
  const int maxFileCount = logger != nullptr ? logger->MaxFileCount : 1;
  // The stored index may be anything a damaged preference holds: one outside the
  // rotation starts it again at 1 (and INT_MAX cannot wrap).
  const int last = LastFileIndex();
  int index = last >= 0 && last < maxFileCount ? last + 1 : 1;
  if (index >= maxFileCount) index = 1;
  SetLastFileIndex(index);
  _FileName = Engine::Application::persistentDataPath() + "/Log" + std::to_string(index) + ".txt";
  Engine::Files::Delete(*_FileName);  // each run starts its file empty
  return *_FileName;
}

void Logger::Append(const std::string& text) {
  std::string name;
  bool written = false;
  {
    std::lock_guard lock(_FileMutex);
    name = GetFileName();
    std::FILE* file = std::fopen(name.c_str(), "ab");
    written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (file != nullptr && std::fclose(file) != 0) written = false;
  }
  // Reported after the file's lock is let go: the log takes its own lock first
  // when it calls this logger, so holding both here could deadlock with a thread
  // that logs meanwhile.
  if (!written) ReportOwnFailure("Exception: Logger could not write the log file " + name);
}

void Logger::ReportOwnFailure(const std::string& message) {
  // A failure met while reporting one is dropped: the report would fail the same way.
  if (t_Reporting) return;
  t_Reporting = true;
  Logger* logger = Instance();
  const bool ignored = logger != nullptr && logger->_IgnoreMyLog.load();
  if (logger != nullptr) logger->_IgnoreMyLog = true;
  Engine::Log::Error(message);
  if (logger != nullptr) logger->_IgnoreMyLog = ignored;
  t_Reporting = false;
}

void Logger::Log(const std::vector<std::optional<std::string>>& logs) {
  if (Instance() == nullptr) return;
  std::string text;
  for (const auto& line : logs) {
    if (line) text += *line + "\n";
  }
  Append(text);
}

void Logger::Log(const std::exception& ex) {
  if (Instance() == nullptr) return;
  // An exception carries no trace of its own: the one of where it is logged.
  Append(Entry(LogType::Exception, ex.what(), Engine::Log::StackTrace()));
}

void Logger::ResetForTests() {
  std::lock_guard lock(_FileMutex);
  _FileName.reset();
}

// ---- the queue ----------------------------------------------------------------------------------

bool Logger::IsPostEnable() const {
  return !PostUrl.empty() && (PostErrors || PostExceptions || PostAsserts || PostWarnings || PostLogs);
}

std::string Logger::PostFilename() const { return Engine::Application::persistentDataPath() + "/PostExp.txt"; }

LoggerPostDataCollection::PostList Logger::Posts() const {
  std::lock_guard lock(_PostsMutex);
  return _Posts;
}

bool Logger::WantsPost(LogType type) const {
  if (!IsPostEnable() || _IgnoreMyLog) return false;
  switch (type) {
    case LogType::Error: return PostErrors;
    case LogType::Exception: return PostExceptions;
    case LogType::Assert: return PostAsserts;
    case LogType::Warning: return PostWarnings;
    case LogType::Log: return PostLogs;
  }
  return false;
}

void Logger::SaveQueue() {
  LoggerPostDataCollection collection;
  {
    std::lock_guard lock(_PostsMutex);
    const std::size_t keep = static_cast<std::size_t>(std::max(0, MaxLogMemory));
    const std::size_t from = _Posts.size() > keep ? _Posts.size() - keep : 0;
    collection.SetPosts({_Posts.begin() + static_cast<std::ptrdiff_t>(from), _Posts.end()});
  }
  // The file is replaced atomically, so a crash keeps the old queue; what the
  // save logs on the way is never queued, or each failed save would queue another.
  const bool ignored = _IgnoreMyLog;
  _IgnoreMyLog = true;
  try {
    IO::SaveUtil::SaveToXmlFile(collection, PostFilename());
  } catch (const std::exception& e) {
    ReportOwnFailure(std::string("Exception: Logger could not save the reports: ") + e.what());
  }
  _IgnoreMyLog = ignored;
}

void Logger::LoadQueue() {
  std::string failure;
  {
    std::lock_guard lock(_PostsMutex);
    _Posts.clear();
    if (!Engine::Files::IsFile(PostFilename())) return;
    try {
      LoggerPostDataCollection collection;
      IO::SaveUtil::LoadFromXmlFile(collection, PostFilename());
      for (const auto& post : collection.Posts()) {
        if (post) _Posts.push_back(post);
      }
    } catch (const std::exception& e) {
      failure = e.what();
    }
  }
  // Outside the queue's lock, which a thread logging meanwhile takes inside the log's.
  if (!failure.empty()) ReportOwnFailure("Exception: Logger could not read the reports: " + failure);
}

// ---- the log callback ----------------------------------------------------------------------------

void Logger::OnLogMessage(const Engine::LogRecord& record) {
  const std::string_view message = record.message;
  const LogType type = KindOf(record.level, message);
  Append(Entry(type, message, record.stackTrace));
  if (!WantsPost(type)) return;
  auto post = LoggerPostData::CreateLoggerPostData();
  post->SetCondition(std::string(message));
  post->SetStackTrace(std::string(record.stackTrace));
  post->SetLogType(type);
  // The logger idles disabled until its first report, so its start hook, which
  // reads the version, may not have run yet: the first report would say 0.
  if (!_VersionRead && OnMainThread()) ReadAppVersion(false);
  post->SetVersion(_AppVersion);
  {
    std::lock_guard lock(_PostsMutex);
    _Posts.push_back(post);
  }
  SaveQueue();
  if (!OnMainThread()) {
    _PostPending = true;
    return;
  }
  ScheduleFirstPost();
}

void Logger::ScheduleFirstPost() {
  if (_PostTW.IsEnabled() || _IsPosting) return;
  _PostTW.Begin(_FailCount >= MAXFAILE ? 60.0f : 1.0f);
  SetEnabled(true);
}

// ---- life cycle ----------------------------------------------------------------------------------

void Logger::Awake() {
  if (_Instance && _Instance.Get() != this) {
    _Inert = true;
    if (gameObject().Parent() == nullptr) Engine::Destroy(gameObject());
    return;
  }
  _Instance = this;
  _MainThread = std::this_thread::get_id();
  if (gameObject().Parent() == nullptr) gameObject().DontDestroyOnLoad();
  if (LogApplicationMessage) {
    _LogToken = Engine::Log::Subscribe([this](const Engine::LogRecord& record) { OnLogMessage(record); });
  }
  MaxFileCount = std::max(1, MaxFileCount);
  if (IsPostEnable()) {
    LoadQueue();
    if (!Posts().empty()) {
      _PostTW.Begin(2.0f);
      SetEnabled(true);
    } else {
      _PostTW.End();
      SetEnabled(false);
    }
  }
  if (AppId.empty()) Engine::Log::Error("invalid GameId. plaese set GameId for Logger");
  KeepWatching();
}

void Logger::OnEnable() {
  if (!_Inert && _Instance.Get() == this) KeepWatching();
}

void Logger::KeepWatching() {
  if (_Watch.IsDone()) _Watch = StartRoutine(WatchOtherThreads());
}

// A disabled logger gets no steps, so a report queued on another thread while it
// idles would wait for the next one from the main thread; routines run on.
Engine::Routine Logger::WatchOtherThreads() {
  for (;;) {
    co_await Engine::WaitUntil([this] { return _PostPending.load(); });
    if (_PostPending.exchange(false)) ScheduleFirstPost();
  }
}

void Logger::Start() {
  if (_Inert) return;
  ReadAppVersion(true);
}

void Logger::ReadAppVersion(bool logMissing) {
  if (AppInfo* info = AppInfo::Instance()) {
    _AppVersion = info->AndroidBundleVersionCode;
    _VersionRead = true;
  } else if (logMissing) {
    Engine::Log::Error(AppInfo::MissingMessage);
  }
}

void Logger::OnDestroy() {
  if (_Instance.Get() != this) return;
  _Instance = nullptr;
  if (_LogToken != 0) Engine::Log::Unsubscribe(_LogToken);
  _LogToken = 0;
}

void Logger::Update() {
  if (_Inert) return;
  if (!_PostTW.IsEnabledAndOver() || _IsPosting) return;
  _PostTW.End();
  std::shared_ptr<LoggerPostData> first;
  {
    std::lock_guard lock(_PostsMutex);
    if (!_Posts.empty()) first = _Posts.front();
  }
  if (first) StartRoutine(PostRoutine(first));
}

// ---- posting -------------------------------------------------------------------------------------

Engine::Routine Logger::PostRoutine(std::shared_ptr<LoggerPostData> post) {
  _Done = false;
  _IsPosting = true;
  SendToServer(post);
  while (!_Done) co_await Engine::WaitForSeconds(1);
  const bool success = _Success;
  if (success) {
    {
      std::lock_guard lock(_PostsMutex);
      if (!_Posts.empty()) _Posts.erase(_Posts.begin());
    }
    SaveQueue();
    _FailCount = 0;
  } else {
    _IgnoreMyLog = false;
    ++_FailCount;
  }
  if (Posts().empty()) {
    _PostTW.End();
    SetEnabled(false);
  } else {
    _PostTW.Begin(_FailCount >= MAXFAILE ? 60.0f : success ? 1.0f : 30.0f);
    SetEnabled(true);
  }
  _IsPosting = false;
}

void Logger::SendToServer(std::shared_ptr<LoggerPostData> post) { StartRoutine(SendRoutine(std::move(post))); }

void Logger::SendDone(bool success, std::string error) {
  _Error = std::move(error);
  _Success = success;
  _Done = true;
}

Engine::Routine Logger::SendRoutine(std::shared_ptr<LoggerPostData> post) {
  Engine::WebForm form;
  form.AddField("gameid", AppId);
  form.AddField("type", LogTypeName(post->LogType()));
  form.AddField("version", std::to_string(post->Version()));
  form.AddField("condition", post->Condition());
  form.AddField("stacktrace", post->StackTrace());
  form.AddField("device", Engine::Android::DeviceModel());
  std::shared_ptr<Engine::WebRequest> request;
  try {
    request = Engine::Http::PostForm(PostUrl, std::move(form));
  } catch (const std::exception& e) {
    // A post that cannot even be sent fails like one that got no answer, so the
    // post routine never waits for ever.
    SendDone(false, e.what());
    co_return;
  }
  co_await request;
  if (request->IsNetworkError()) {
    SendDone(false, request->Error());
    co_return;
  }
  SendDone(Utility::GetText(*request) == "success", request->Error());
}

}  // namespace Tarvo::Framework
