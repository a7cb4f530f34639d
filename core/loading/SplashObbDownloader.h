// SplashObbDownloader: the splash page that makes sure the Android expansion file
// ("main.<version code>.<package>.obb" in <storage>/Android/obb/<package>/) is
// present, and downloads it from AddressFormat (with "{0}" for the file name)
// when it is missing. The page is skipped when the file is there and holds the
// sequence until it is (IsDone). The download goes to a side file renamed into
// place only when complete, not empty and not a text page (an HTML error or portal
// page sent with status 200: a text content type, or a body that opens with "<"),
// so nothing else ever counts as present; a failed download is logged and leaves the page waiting until
// TryDownload starts another. Only http and https addresses are fetched. The
// package and version come from AppInfo (an error is logged without one).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/loading/SplashScreen.h"

namespace Tarvo::Framework {

class SplashObbDownloader : public SplashPage {
 public:
  std::string AddressFormat = "http://downloads.wordgame.example/obb/{0}";

  SplashObbDownloader();

  bool IsDone() override { return _IsDone; }
  bool Skip() override { return IsObbFileExist(); }
  virtual std::string GetFileName(const std::string& package, const std::string& version, int versionCode);

  std::string GetObbFilePath(const std::string& dir) const;
  bool IsObbFileExist();
  void FindInfo();
  void TryDownload();
  std::string GetDownloadPath() const;
  bool IsDownloading() const { return _IsDownloading; }
  const std::string& FileName() const { return _FileName; }
  const std::string& DownloadAddress() const { return _DownloadAddress; }

  // The storage roots, in the order tried; tests point them at a folder of their own.
  const std::vector<std::string>& PotentialDirectories() const { return _PotentialDirectories; }
  void SetPotentialDirectories(std::vector<std::string> dirs) { _PotentialDirectories = std::move(dirs); }

 protected:
  void Start() override;

 private:
  Engine::Routine Download();
  static bool IsWellFormedAbsolute(const std::string& address);
  // Empty when the downloaded file at path may be the expansion file, else why not.
  static std::string RefusalOf(const std::string& path, const std::string& contentType);

  std::vector<std::string> _PotentialDirectories;
  std::string _FileName;
  std::string _DownloadAddress;
  std::string _Version;
  std::string _Package;
  int _VersionCode = 0;
  bool _IsDone = false;
  bool _IsDownloading = false;
};

}  // namespace Tarvo::Framework
