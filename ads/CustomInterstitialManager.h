// CustomInterstitialManager: the maker's own video ads. An abstract singleton
// component: it keeps the catalogue (CustomInterstitialData, in
// "custominterstitial.xml" of the ad folder), downloads the server's list once
// per launch (3 s after start, again every 200 s of real time until one
// arrives), hands the selected video's movie and picture to the download queue,
// plays the movie full screen, decides whether it was watched, opens the end
// banner, and posts each completed view to PostUrl with a hash that the concrete
// manager's Security text keys. List downloads and report runs never overlap.
//
// Addresses are settings with no built-in host (GetPath and PostPath are the
// server's paths). Security is never logged. Names from the list become file
// names: a video whose file names are not one path component, or whose
// Directory is not a plain relative folder, is left out of the catalogue. A
// watched show without a BannerView still reports its result; a movie that is
// not an MP4 is deleted so that it is fetched again. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ads/CustomInterstitialData.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Tarvo::Advertisement {

class CustomInterstitialBannerView;

class CustomInterstitialManager : public Engine::Component {
 public:
  using Video = CustomInterstitialData::InterstitialVideo;
  using Result = std::function<void(bool)>;

  static constexpr const char* GetPath = "/gamedata/videoadvs/custominterstitial.xml";
  static constexpr const char* PostPath = "/gamedata/videoadvs/postcustomintresult.php";
  static constexpr const char* ListFileName = "custominterstitial.xml";
  static constexpr float ListRetryDelay = 200.0f;    // real seconds
  static constexpr float ReportRetryDelay = 300.0f;  // scaled seconds

  std::string MediaId;
  Engine::Ref<CustomInterstitialBannerView> BannerView;
  std::string GetUrl;
  std::string PostUrl;

  static CustomInterstitialManager* Instance();
  static std::string CustomInterstitialListFilePath();

  // A video is selected and its movie and picture files exist. Allocates nothing
  // once the selected video's paths are known.
  bool IsVideoReadyToShow();
  bool LoadVideo();
  // Reports readiness once the files are there or maxDuration one-second waits passed.
  void WaitForLoadVideo(float maxDuration, Result result);
  void ShowVideo(Result result);
  void LoadResources(std::shared_ptr<CustomInterstitialData> newData);
  bool IsShowingVideo() const { return _IsShowingVideo; }
  bool IsServerLoading() const { return _IsServerLoading; }

  // ---- the catalogue ----
  static void Validate(CustomInterstitialData& data);
  static void Validate(Video& video);
  void LoadData();
  void SaveData();
  // Null for empty text or text that does not read (logged).
  static std::shared_ptr<CustomInterstitialData> Load(std::string_view content);
  void MergeInterstitials(std::shared_ptr<CustomInterstitialData> newData);
  std::shared_ptr<Video> FindVideo(int id) const;
  std::shared_ptr<Video> SelectVideoToShow() const;
  bool IsAnyVideoAvailable() const { return SelectVideoToShow() != nullptr; }
  const std::shared_ptr<CustomInterstitialData>& Data() const { return _Data; }
  const std::string& MarketMediaId() const { return _MarketMediaId; }
  const Framework::TimeWatch& RetryTimer() const { return _RetryTW; }
  const Framework::TimeWatch& RetryPostTimer() const { return _RetryPostTW; }

  // The path of the video's movie (under its Directory of external storage when
  // one exists) and of its end-banner picture (always the ad folder).
  static std::string MoviePath(const Video& video);
  static std::string PicturePath(const Video& video);
  // Watched: more seconds passed than Duration less the larger of 5 % and 1.5 s.
  static bool Watched(double elapsedSeconds, float duration);
  // Lower-case MD5 of id, market media id and security text.
  static std::string ReportHash(int id, std::string_view marketMediaId, std::string_view security);

  static void ResetForTests();

 protected:
  virtual std::string Security() const = 0;
  void Start() override;
  virtual void LoadServerData();
  virtual void PostSuccess(const std::shared_ptr<CustomInterstitialData>& data);

  void Awake() override;
  void OnDestroy() override;

  void BeginLoadServerData() { _IsServerLoading = true; }
  void EndLoadServerData() { _IsServerLoading = false; }

 private:
  void Update() override;
  Engine::Routine DownloadList();
  Engine::Routine WaitForFiles(float maxDuration, Result result);
  Engine::Routine Show(Result result);
  Engine::Routine PostRun();
  void Success(Video& video);
  void Adopt(std::shared_ptr<CustomInterstitialData> list);

  std::string _MarketMediaId;
  bool _IsServerLoading = false;
  Framework::TimeWatch _RetryTW;
  Framework::TimeWatch _RetryPostTW;
  std::shared_ptr<CustomInterstitialData> _Data;
  bool _IsShowingVideo = false;
  // The selected video's paths, kept while it stays selected.
  std::shared_ptr<const Video> _PathsOf;
  std::string _MoviePath;
  std::string _PicturePath;
};

}  // namespace Tarvo::Advertisement
