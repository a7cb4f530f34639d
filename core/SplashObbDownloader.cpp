#include "core/SplashObbDownloader.h"

#include <filesystem>
#include <system_error>

#include "base/Utility.h"
#include "core/AppInfo.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"

namespace Tarvo::Framework {

SplashObbDownloader::SplashObbDownloader() : _PotentialDirectories(Utility::PotentialDirectories()) {}

std::string SplashObbDownloader::GetFileName(const std::string& package, const std::string&, int versionCode) {
  return "main." + std::to_string(versionCode) + "." + package + ".obb";
}

std::string SplashObbDownloader::GetObbFilePath(const std::string& dir) const {
  return dir + "/Android/obb/" + _Package + "/" + _FileName;
}

void SplashObbDownloader::FindInfo() {
  if (!_FileName.empty()) return;
  _Version.clear();
  _VersionCode = 0;
  _Package.clear();
  AppInfo* info = AppInfo::Instance();
  if (info == nullptr) {
    Engine::Log::Error(AppInfo::MissingMessage);
    return;
  }
  _Version = info->BundleVersion;
  _VersionCode = info->AndroidBundleVersionCode;
  _Package = info->ApplicationIdentifier;
  _FileName = GetFileName(_Package, _Version, _VersionCode);
  _DownloadAddress = AddressFormat;
  for (std::size_t at = _DownloadAddress.find("{0}"); at != std::string::npos;
       at = _DownloadAddress.find("{0}", at + _FileName.size())) {
    _DownloadAddress.replace(at, 3, _FileName);
  }
}

bool SplashObbDownloader::IsObbFileExist() {
  FindInfo();
  if (_FileName.empty()) return false;
  for (const std::string& dir : _PotentialDirectories) {
    if (Engine::Files::IsFile(GetObbFilePath(dir))) return true;
  }
  return false;
}

std::string SplashObbDownloader::GetDownloadPath() const {
  for (const std::string& dir : _PotentialDirectories) {
    if (Engine::Files::IsDirectory(dir)) return GetObbFilePath(dir);
  }
  return GetObbFilePath(_PotentialDirectories.empty() ? "/sdcard" : _PotentialDirectories.front());
}

bool SplashObbDownloader::IsWellFormedAbsolute(const std::string& address) {
  std::string_view rest = address;
  if (rest.starts_with("http://")) {
    rest.remove_prefix(7);
  } else if (rest.starts_with("https://")) {
    rest.remove_prefix(8);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == '/') return false;
  for (const char c : address) {
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

void SplashObbDownloader::Start() {
  FindInfo();
  if (IsObbFileExist()) {
    _IsDone = true;
    return;
  }
  TryDownload();
}

void SplashObbDownloader::TryDownload() {
  if (_IsDownloading || !IsWellFormedAbsolute(_DownloadAddress)) return;
  StartRoutine(Download());
}

Engine::Routine SplashObbDownloader::Download() {
  _IsDownloading = true;
  const std::string path = GetDownloadPath();
  Engine::Files::CreateDirectories(Engine::Files::ParentFolder(path));
  auto request = Engine::Http::Download(_DownloadAddress, path);
  co_await request;
  if (request->Error().empty()) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    _IsDone = !error && size > 0;
    if (!_IsDone) {
      // An empty answer is no expansion file: it must not count as present.
      Engine::Files::Delete(path);
      Engine::Log::Error("The expansion file download gave no data: " + _FileName);
    }
  } else {
    Engine::Log::Error(request->Error());
    _IsDone = false;
  }
  _IsDownloading = false;
}

}  // namespace Tarvo::Framework
