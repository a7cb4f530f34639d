// FileDownloader: the singleton that fetches the ad folder's files. Files handed
// in by AddFile join a persistent queue ("DownloadList.xml" in the ad folder);
// passes fetch what is missing, one file at a time with a frame between files,
// and repeat every Interval seconds of real time. A finished file is announced
// through FileDownloaded on the next frame; a file leaves the queue at the end of
// a pass once it exists where it is written.
//
//   idle (timer running) --timer over, not stopped--> pass --> idle (Interval, real time)
//   files handed in (merged by the next frame step) --> idle (1 s), stop flag cleared
//
// Downloaded names are checked: a file is written only under the ad folder or an
// external root (Utility::IsInStore), through a temporary file renamed when
// complete and at most MaxFileBytes long; a target already queued is not queued
// again; queue entries pointing elsewhere are dropped when the queue is read.
// The first live downloader is the instance; a duplicate at the scene root
// destroys its object. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/DownloadListData.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace Tarvo::Advertisement {

class FileDownloader : public Engine::Component {
 public:
  static constexpr const char* ListFileName = "DownloadList.xml";

  bool DownloadOnStart = true;
  float Interval = 30.0f;  // real seconds between passes
  std::uint64_t MaxFileBytes = 64ull << 20;

  static FileDownloader* Instance();
  static void AddFile(const std::string& fileName, const std::string& url, const std::string& savePath);
  static Engine::Event<const std::string&> FileDownloaded;

  void StartDownload();
  void StopDownload() { _StopDownload = true; }

  bool IsDownloading() const { return _IsDownloading; }
  bool IsStopped() const { return _StopDownload; }
  const Framework::TimeWatch& RetryTimer() const { return _RetryTW; }
  // The queue as it stands (empty slots never appear here).
  const DownloadListData::Files& Queue() const;
  static std::string ListFilePath();
  static void ResetForTests();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Update() override;
  void LoadData();
  void SaveData();
  Engine::Routine Download();
  // Where the file is written; empty when it is not a place of the store.
  static std::string Target(const DownloadListData::File& file);

  bool _IsDownloading = false;
  bool _StopDownload = false;
  Framework::TimeWatch _RetryTW;
  std::shared_ptr<DownloadListData> _Data;
  std::vector<std::shared_ptr<DownloadListData::File>> _FilesToAdd;
  std::shared_ptr<DownloadListData::File> _DownloadedFile;
};

}  // namespace Tarvo::Advertisement
