#include "ads/FileDownloader.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include "ads/Utility.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "io/SaveUtil.h"

namespace Tarvo::Advertisement {

namespace {
Engine::Ref<FileDownloader> g_Instance;
const DownloadListData::Files kNoFiles;
}  // namespace

Engine::Event<const std::string&> FileDownloader::FileDownloaded;

FileDownloader* FileDownloader::Instance() { return g_Instance.Get(); }

void FileDownloader::ResetForTests() {
  g_Instance = nullptr;
  FileDownloaded.Clear();
}

std::string FileDownloader::ListFilePath() { return Utility::GetFilePath(ListFileName); }

const DownloadListData::Files& FileDownloader::Queue() const {
  return _Data && _Data->GetFiles() ? *_Data->GetFiles() : kNoFiles;
}

std::string FileDownloader::Target(const DownloadListData::File& file) {
  if (file.SavePath().empty()) {
    return Utility::IsSafeFileName(file.FileName()) ? Utility::GetFilePath(file.FileName()) : "";
  }
  return Utility::IsInStore(file.SavePath()) ? file.SavePath() : "";
}

void FileDownloader::AddFile(const std::string& fileName, const std::string& url, const std::string& savePath) {
  FileDownloader* self = Instance();
  if (self == nullptr) {
    Engine::Log::Error("Can not find any instance of FileListDownloader");
    return;
  }
  auto file = DownloadListData::File::CreateFile();
  file->SetFileName(fileName);
  file->SetUrl(url);
  file->SetSavePath(savePath);
  if (!fileName.empty() && Target(*file).empty()) {
    Engine::Log::Warning("A file to download outside the ad folder is refused: " + fileName);
    return;
  }
  self->_FilesToAdd.push_back(std::move(file));
}

void FileDownloader::StartDownload() {
  _StopDownload = false;
  if (!_IsDownloading) _RetryTW.Begin(1.0f);
}

void FileDownloader::Awake() {
  if (Instance() != nullptr && Instance() != this) {
    if (gameObject().Parent() == nullptr) Engine::Destroy(gameObject());
    return;
  }
  g_Instance = this;
  _IsDownloading = false;
  _Data = nullptr;
  if (gameObject().Parent() == nullptr) gameObject().DontDestroyOnLoad();
  _FilesToAdd.clear();
  LoadData();
  if (DownloadOnStart) _RetryTW.Begin(3.0f);
}

void FileDownloader::OnDestroy() {
  if (g_Instance.Get() == this) g_Instance = nullptr;
}

void FileDownloader::LoadData() {
  const std::string path = ListFilePath();
  if (Engine::Files::IsFile(path)) {
    auto data = DownloadListData::CreateDownloadListData();
    if (Framework::IO::SaveUtil::TryLoadFromXmlFile(*data, path, "The download list")) _Data = data;
  }
  if (!_Data) _Data = DownloadListData::CreateDownloadListData();
  if (!_Data->GetFiles()) {
    _Data->SetFiles(std::make_shared<DownloadListData::Files>());
    return;
  }
  // A stored list is outside input too: empty slots and entries that would
  // write outside the store are dropped.
  DownloadListData::Files kept;
  for (const auto& file : *_Data->GetFiles()) {
    if (!file) continue;
    if (!file->FileName().empty() && Target(*file).empty()) {
      Engine::Log::Warning("A queued file outside the ad folder is dropped: " + file->FileName());
      continue;
    }
    kept.push_back(file);
  }
  if (kept.size() != _Data->GetFiles()->size()) _Data->SetFiles(std::make_shared<DownloadListData::Files>(kept));
}

// Replaced atomically: a crash leaves the old list or the new one.
void FileDownloader::SaveData() {
  Framework::IO::SaveUtil::TrySaveToXmlFile(*_Data, ListFilePath(), "The download list");
}

void FileDownloader::Update() {
  if (_DownloadedFile) {
    const std::string name = _DownloadedFile->FileName();
    _DownloadedFile = nullptr;
    FileDownloaded.Raise(name);
  }
  if (_RetryTW.IsEnabledAndOver() && !_StopDownload && !_IsDownloading) {
    _RetryTW.End();
    StartRoutine(Download());
    return;
  }
  if (_IsDownloading || _FilesToAdd.empty()) return;
  auto files = std::make_shared<DownloadListData::Files>(Queue());
  for (auto& file : _FilesToAdd) {
    // A target already queued stays queued once: while downloads fail the
    // queue would otherwise grow with every hand-in.
    const std::string target = Target(*file);
    bool queued = false;
    for (const auto& other : *files) queued = queued || (!target.empty() && Target(*other) == target);
    if (!queued) files->push_back(std::move(file));
  }
  _FilesToAdd.clear();
  _Data->SetFiles(files);
  SaveData();
  _StopDownload = false;
  _RetryTW.Begin(1.0f);
}

Engine::Routine FileDownloader::Download() {
  _IsDownloading = true;
  const DownloadListData::Files files = Queue();
  for (const auto& file : files) {
    const std::string target = Target(*file);
    if (!file->FileName().empty() && !target.empty() && !Engine::Files::Exists(target) && !file->Url().empty()) {
      Engine::Files::CreateDirectories(Engine::Files::ParentFolder(target));
      std::shared_ptr<Engine::WebRequest> request =
          Engine::Http::Download(file->Url(), target, Engine::Http::kDefaultDownloadTimeout, {}, MaxFileBytes);
      co_await request;
      if (!request->Error().empty()) {
        Engine::Log::Info(request->Error());
      } else if (std::error_code error; std::filesystem::file_size(target, error) == 0 || error) {
        Engine::Files::Delete(target);  // an empty body is no file
      } else {
        _DownloadedFile = file;
      }
    }
    co_await Engine::EndOfFrame();
  }
  // The interval comes from the scene or the editor: a number that is none falls
  // back to the default, and the gap stays between a second (no pass every
  // frame) and a day (never stopping for good).
  const float interval = std::isnan(Interval) ? 30.0f : std::clamp(Interval, 1.0f, 86400.0f);
  _RetryTW.Begin(interval, true);
  // A file leaves once it exists where it is written (for an entry without a
  // save path, the ad folder under its name).
  DownloadListData::Files kept;
  for (const auto& file : Queue()) {
    const std::string target = Target(*file);
    if (target.empty() || !Engine::Files::Exists(target)) kept.push_back(file);
  }
  if (kept.size() != Queue().size()) {
    _Data->SetFiles(std::make_shared<DownloadListData::Files>(std::move(kept)));
    SaveData();
  }
  _IsDownloading = false;
  co_await Engine::NextFrame();
}

}  // namespace Tarvo::Advertisement
