/*
 * Makes sure the app's Android expansion file is on the device, fetching it over HTTP if it is
 * not. Start derives the file name and address from AppInfo, looks for the file in the candidate
 * directories and otherwise starts the Download routine. The routine receives into a side file,
 * has RefusalOf judge the content and renames the file only if it passes. _IsDone reports the
 * outcome and _IsDownloading keeps a second download from starting beside a running one.
 */
#include "core/loading/SplashObbDownloader.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/helpers/Utility.h"
#include "core/AppInfo.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"

namespace Tarvo::Framework {

SplashObbDownloader::SplashObbDownloader() : _PotentialDirectories(Utility::PotentialDirectories()) {}

std::string SplashObbDownloader::GetFileName(const std::string& package, const std::string&, int versionCode) {
  // Version code 12 and package com.example.app give main.12.com.example.app.obb. The version text
  // plays no part.
  return "main." + std::to_string(versionCode) + "." + package + ".obb";
}

std::string SplashObbDownloader::GetObbFilePath(const std::string& dir) const {
  return dir + "/Android/obb/" + _Package + "/" + _FileName;
}

void SplashObbDownloader::FindInfo() {
  // A filled name marks the work as done. It stays empty while AppInfo is missing, so a later call
  // tries again.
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
    // The first directory that exists wins. It is one of those IsObbFileExist searches, so the
    // next start finds the finished file.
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
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
    // refused as control characters.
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
  // Also ends here when no address could be built, since an empty string has no scheme.
  if (_IsDownloading || !IsWellFormedAbsolute(_DownloadAddress)) return;
  StartRoutine(Download());
}

std::string SplashObbDownloader::RefusalOf(const std::string& path, const std::string& contentType) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  // file_size reports a missing file through error, so no file and an empty file get the same
  // answer.
  if (error || size == 0) return "the answer held no data";
  // Parameters are cut off and case is levelled: "Text/HTML; charset=utf-8" becomes "text/html".
  // Without a semicolon find gives npos and the whole value is kept.
  std::string type = contentType.substr(0, contentType.find(';'));
  for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (type.starts_with("text/")) return "the answer is a page (" + type + ")";
  // An archive or a disk image never opens with markup; an error page does.
  std::ifstream in(path, std::ios::binary);
  char head[64] = {};
  in.read(head, sizeof head);
  // gcount is the number of bytes really read, which is below 64 for a short file. Leading blanks
  // are skipped and the first other character decides.
  for (std::streamsize i = 0; i < in.gcount(); ++i) {
    const unsigned char c = static_cast<unsigned char>(head[i]);
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    if (c == '<') return "the answer is a page, not an expansion file";
    break;
  }
  return {};
}

Engine::Routine SplashObbDownloader::Download() {
  _IsDownloading = true;
  // Worked out once before the wait, so the side file, the rename and the folder sync all refer to
  // the same place.
  const std::string path = GetDownloadPath();
  // Checked under a side name: the final name only ever holds an accepted file.
  const std::string received = path + ".download";
  Engine::Files::CreateDirectories(Engine::Files::ParentFolder(path));
  auto request = Engine::Http::Download(_DownloadAddress, received);
  co_await request;
  if (request->Error().empty()) {
    const std::string refusal = RefusalOf(received, request->GetResponseHeader("content-type"));
    std::error_code error;
    if (refusal.empty()) {
      // The side file lies in the same folder, so this is a plain rename and not a copy across
      // file systems. A failure lands in error instead of throwing, and the branch below treats it
      // like a refusal.
      std::filesystem::rename(received, path, error);
      Engine::Files::SyncDirectory(Engine::Files::ParentFolder(path));
    }
    _IsDone = refusal.empty() && !error;
    if (!_IsDone) {
      Engine::Files::Delete(received);
      Engine::Log::Error("The expansion file download was refused, " + (refusal.empty() ? error.message() : refusal) +
                         ": " + _FileName);
    }
  } else {
    Engine::Log::Error(request->Error());
    _IsDone = false;
  }
  // Reached after success, refusal and request error alike, so TryDownload can start again.
  _IsDownloading = false;
}

}  // namespace Tarvo::Framework
