/*
 * Runs the own video ads from Update, which checks two timers: one starts the list download, the
 * other the posting of watched views. Downloads, waits, shows and posts are routines that suspend
 * at co_await, so other calls can run in between; _IsServerLoading keeps server work apart and
 * _IsShowingVideo keeps shows apart. A new list passes through Validate, MergeInterstitials and
 * SaveData, in that order. A watched show goes through Success, which stores the view before the
 * end banner opens and leaves its id in _Data until the server confirms it.
 */
#include "ads/CustomInterstitialManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "ads/AppSetting.h"
#include "ads/BannerAdManager.h"
#include "ads/CustomInterstitialBannerView.h"
#include "ads/FileDownloader.h"
#include "ads/Utility.h"
#include "base/helpers/Utility.h"
#include "core/plugins/AndroidUtil.h"
#include "core/localization/Localization.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/video/MoviePlayer.h"
#include "engine/platform/Storage.h"
#include "io/SaveUtil.h"

namespace Tarvo::Advertisement {

namespace {
Engine::Ref<CustomInterstitialManager> g_Instance;
using Framework::IO::DateTime;
using Framework::IO::SystemDateTime;
using Video = CustomInterstitialManager::Video;

// An empty id matches nothing, even when the list itself holds an empty string, so a game without
// a media id does not pick up videos by accident.
bool Lists(const std::vector<std::string>& ids, const std::string& id) {
  return !id.empty() && std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The list is outside input: what becomes a file name must stay in the store.
bool SafeNames(const Video& v) {
  // An empty file name passes, since it names no file; the directory goes to its own check without
  // that exception.
  const auto nameOk = [](const std::string& name) { return name.empty() || Utility::IsSafeFileName(name); };
  return nameOk(v.VideoFileName()) && nameOk(v.ImageFileName()) && Utility::IsSafeDirectory(v.Directory());
}

// Days from the last view to now, with fractions; a date that does not build
// counts as never viewed.
double DaysSince(const Video& v, std::int64_t nowTicks) {
  // Stays 0 when Ticks throws, which puts the last view at the very start of the tick count.
  std::int64_t last = 0;
  try {
    last = v.LastViewTime().Ticks();
  } catch (const std::exception&) {
  }
  // A last view lying in the future, after the clock was set back, gives a negative number: a view
  // dated one day ahead gives -1, which is below even a DayInterval of 0.
  return static_cast<double>(nowTicks - last) / static_cast<double>(SystemDateTime::TicksPerDay);
}
}  // namespace

CustomInterstitialManager* CustomInterstitialManager::Instance() { return g_Instance.Get(); }
void CustomInterstitialManager::ResetForTests() { g_Instance = nullptr; }

std::string CustomInterstitialManager::CustomInterstitialListFilePath() { return Utility::GetFilePath(ListFileName); }

std::string CustomInterstitialManager::MoviePath(const Video& video) {
  return Utility::GetRootPath(video.Directory(), video.VideoFileName());
}
std::string CustomInterstitialManager::PicturePath(const Video& video) {
  return Utility::GetRootPath("", video.ImageFileName());
}

bool CustomInterstitialManager::Watched(double elapsedSeconds, float duration) {
  const double d = duration;
  // The 1.5 s margin rules up to 30 s, the 5 % above that: a 10 s video needs more than 8.5 s, a
  // 60 s video more than 57 s. Exactly 8.5 s is not enough.
  return elapsedSeconds > d - std::max(d * 0.05, 1.5);
}

std::string CustomInterstitialManager::ReportHash(int id, std::string_view marketMediaId, std::string_view security) {
  // The three parts are joined without a separator, so id 7 with "ab" and "c" hashes the text
  // "7abc". Their order is part of what the server has to reproduce.
  std::string hash =
      Framework::Utility::GenerateMD5(std::to_string(id) + std::string(marketMediaId) + std::string(security));
  // The cast to unsigned char is needed because tolower is undefined for negative values.
  for (char& c : hash) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return hash;
}

// ---- life cycle ---------------------------------------------------------------------------------

void CustomInterstitialManager::Awake() {
  // The first instance stays. A later one takes its object with it only when that is a root
  // object; under a parent the object is left in place and this call ends before loading any data.
  if (Instance() != nullptr && Instance() != this) {
    if (gameObject().Parent() == nullptr) Engine::Destroy(gameObject());
    return;
  }
  g_Instance = this;
  _IsServerLoading = false;
  if (gameObject().Parent() == nullptr) gameObject().DontDestroyOnLoad();
  // Comes before the banner check, so the catalogue is loaded even when no BannerView is set.
  LoadData();
  if (!BannerView) {
    Engine::Log::Error("BannerView is not valid");
    return;
  }
  BannerView->gameObject().SetActive(false);
}

void CustomInterstitialManager::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the instance in use.
  if (g_Instance.Get() == this) g_Instance = nullptr;
}

void CustomInterstitialManager::Start() {
  // An id set on the component wins over the one in AppSetting.
  if (MediaId.empty()) {
    if (const AppSetting* setting = AppSetting::Instance()) MediaId = setting->AppId;
  }
  if (MediaId.empty()) {
    Engine::Log::Error("MediaId is invalid");
  } else {
    // Videos may list either form of the id, and the reports send this one.
    _MarketMediaId = AppSetting::CreateMarketId(MediaId);
  }
  _IsServerLoading = false;
  _RetryTW.Begin(3.0f);
  // LoadVideo queues its files through FileDownloader, so one has to exist; an existing one is
  // kept.
  if (FileDownloader::Instance() == nullptr) gameObject().AddComponent<FileDownloader>();
}

void CustomInterstitialManager::Update() {
  if (_RetryTW.IsEnabledAndOver() && !_IsServerLoading) {
    // Ended before the download starts, so the timer fires once; a failed download begins it
    // again. While other server work runs, the timer stays due and is tried again in later frames.
    _RetryTW.End();
    LoadServerData();
    return;
  }
  const bool postDue = !_RetryPostTW.IsEnabled() || _RetryPostTW.IsOver();
  // Reports wait while the list timer is still counting, so a failed download with its 200 s delay
  // holds them back as well.
  const bool listIdle = !_RetryTW.IsEnabled() || _RetryTW.IsOver();
  if (postDue && listIdle && !_IsServerLoading) {
    _RetryPostTW.End();
    if (_Data && !_Data->SuccessVidoeIds().empty()) PostSuccess(_Data);
  }
}

// ---- the list -----------------------------------------------------------------------------------

void CustomInterstitialManager::LoadServerData() {
  // Begins no new timer, so Update does not repeat the attempt.
  if (GetUrl.empty()) {
    Engine::Log::Warning("Invalid custom interstitial address");
    return;
  }
  StartRoutine(DownloadList());
}

Engine::Routine CustomInterstitialManager::DownloadList() {
  _IsServerLoading = true;
  std::shared_ptr<Engine::WebRequest> request = Engine::Http::Get(Framework::Utility::UntiCacheURL(GetUrl));
  co_await request;
  // Stays null on a request error, an empty body or text that does not read; all three lead to the
  // same retry below.
  std::shared_ptr<CustomInterstitialData> list;
  if (!request->Error().empty()) {
    Engine::Log::Info(request->Error());
  } else if (!request->Bytes().empty()) {
    try {
      list = Load(Framework::Utility::GetText(*request));
    } catch (const std::exception& e) {
      Engine::Log::Info(e.what());
    }
  }
  request.reset();
  // Cleared on both outcomes; left set, it would stop every later download and report run.
  _IsServerLoading = false;
  if (list) {
    Adopt(list);
  } else {
    _RetryTW.Begin(ListRetryDelay, true);
  }
}

// Saving comes last, so the file gets the merged list with this device's history and not the
// server's raw one.
void CustomInterstitialManager::Adopt(std::shared_ptr<CustomInterstitialData> list) {
  Validate(*list);
  MergeInterstitials(std::move(list));
  SaveData();
}

void CustomInterstitialManager::LoadResources(std::shared_ptr<CustomInterstitialData> newData) {
  // A list that arrives during server work is dropped, not queued. A subclass using
  // BeginLoadServerData must therefore call EndLoadServerData before it hands its list over here.
  if (!newData || _IsServerLoading) {
    _RetryTW.Begin(ListRetryDelay, true);
    return;
  }
  Adopt(std::move(newData));
}

// ---- the catalogue ------------------------------------------------------------------------------

void CustomInterstitialManager::Validate(CustomInterstitialData& data) {
  // Works on a copy of the pointers, so filled slots reach the catalogue through SetVideos, which
  // marks it dirty. Positions stay the same.
  CustomInterstitialData::Videos videos = data.GetVideos();
  bool filled = false;
  for (auto& video : videos) {
    if (video) continue;
    video = Video::CreateInterstitialVideo();
    filled = true;
  }
  if (filled) data.SetVideos(videos);
  for (const auto& video : data.GetVideos()) Validate(*video);
}

void CustomInterstitialManager::Validate(Video& video) {
  // SetLastViewTime marks the video dirty on each call, so it is called for dates that need it and
  // the others do not force a save.
  if (video.LastViewTime().Year() < 1) {
    DateTime date = video.LastViewTime();
    date.Validate();
    video.SetLastViewTime(date);
  }
}

void CustomInterstitialManager::LoadData() {
  // The cached paths belong to a video of the list being replaced.
  _PathsOf = nullptr;
  _Data = CustomInterstitialData::CreateCustomInterstitialData();
  if (!Framework::IO::SaveUtil::TryLoadFromXmlFile(*_Data, CustomInterstitialListFilePath(), "The own video catalogue")) {
    // A failed read may have filled part of the record, so an empty one takes its place.
    _Data = CustomInterstitialData::CreateCustomInterstitialData();
  }
  Validate(*_Data);
}

// Replaced atomically: a crash keeps the old catalogue with its pending reports.
void CustomInterstitialManager::SaveData() {
  if (!_Data || !_Data->IsDirty()) return;
  if (Framework::IO::SaveUtil::TrySaveToXmlFile(*_Data, CustomInterstitialListFilePath(), "The own video catalogue")) {
    // After a failed write the flags stay set, and the next SaveData tries again.
    _Data->ClearDirtyAll();
  }
}

std::shared_ptr<CustomInterstitialData> CustomInterstitialManager::Load(std::string_view content) {
  auto data = CustomInterstitialData::CreateCustomInterstitialData();
  return Framework::IO::SaveUtil::TryLoadFromXmlContent(*data, content) ? data : nullptr;
}

// Replaces the video list with the entries meant for this game; if none match, the list becomes
// empty. The ids waiting to be reported stay those of _Data, whatever newData carries.
void CustomInterstitialManager::MergeInterstitials(std::shared_ptr<CustomInterstitialData> newData) {
  if (!newData) return;
  Validate(*newData);
  if (!_Data) _Data = CustomInterstitialData::CreateCustomInterstitialData();
  CustomInterstitialData::Videos kept;
  for (const auto& video : newData->GetVideos()) {
    if (!Lists(video->AppIds(), MediaId) && !Lists(video->AppIds(), _MarketMediaId)) continue;
    if (!SafeNames(*video)) {
      Engine::Log::Warning("An own video whose files would lie outside the ad folder is left out: " +
                           std::to_string(video->Id()));
      continue;
    }
    // Looked up before SetVideos replaces the old list. If video 7 was watched twice here and the
    // server sends it with 0, it is kept with 2. A video unknown here keeps the values it came
    // with.
    if (const auto local = FindVideo(video->Id())) {
      video->SetSuccessCount(local->SuccessCount());
      video->SetLastViewTime(local->LastViewTime());
    }
    kept.push_back(video);
  }
  _Data->SetVideos(std::move(kept));
  _PathsOf = nullptr;
}

std::shared_ptr<Video> CustomInterstitialManager::FindVideo(int id) const {
  if (!_Data) return nullptr;
  for (const auto& video : _Data->GetVideos()) {
    if (video && video->Id() == id) return video;
  }
  return nullptr;
}

// Returns the first video in list order that passes each check, so the server's order is the
// priority and a later video gets its turn once the earlier ones are used up or waiting.
std::shared_ptr<Video> CustomInterstitialManager::SelectVideoToShow() const {
  if (!_Data || _Data->GetVideos().empty()) return nullptr;
  const std::int64_t now = SystemDateTime::Now().Ticks;
  const Framework::LocalizationLanguage language = Framework::Localization::SelectedLanguage();
  for (const auto& video : _Data->GetVideos()) {
    if (!video || !video->Enable()) continue;
    if (video->RelateTo() > 0) {
      const auto related = FindVideo(video->RelateTo());
      if (!related || related->ShowCount() < 1) continue;
    }
    if (video->GetLanguage() != language) continue;
    if (video->SuccessCount() >= video->ShowCount()) continue;
    if (DaysSince(*video, now) < video->DayInterval()) continue;
    // Asks the platform last, once the cheaper checks have passed.
    if (!video->Identifiers().empty() && Plugins::AndroidUtil::PackageExists(video->Identifiers())) continue;
    return video;
  }
  return nullptr;
}

// ---- files and the show -------------------------------------------------------------------------

bool CustomInterstitialManager::IsVideoReadyToShow() {
  const auto video = SelectVideoToShow();
  if (!video) return false;
  // Compares the record's address. Holding the pointer in _PathsOf keeps that address from being
  // reused by another video.
  if (_PathsOf != video) {
    _MoviePath = MoviePath(*video);
    _PicturePath = PicturePath(*video);
    _PathsOf = video;
  }
  return Engine::Files::IsFile(_MoviePath) && Engine::Files::IsFile(_PicturePath);
}

// True means a video is selected, not that its files have arrived; IsVideoReadyToShow answers
// that. Files already present are not queued again.
bool CustomInterstitialManager::LoadVideo() {
  const auto video = SelectVideoToShow();
  if (!video) return false;
  const std::string movie = MoviePath(*video);
  if (!Engine::Files::IsFile(movie)) FileDownloader::AddFile(video->VideoFileName(), video->VideoUrl(), movie);
  const std::string picture = PicturePath(*video);
  if (!Engine::Files::IsFile(picture)) FileDownloader::AddFile(video->ImageFileName(), video->ImageUrl(), picture);
  return true;
}

void CustomInterstitialManager::WaitForLoadVideo(float maxDuration, Result result) {
  // WaitForFiles calls the result without checking it, so an empty one is refused here.
  if (!result) {
    Engine::Log::Error("WaitForLoadVideo needs a result callback");
    return;
  }
  StartRoutine(WaitForFiles(maxDuration, std::move(result)));
}

Engine::Routine CustomInterstitialManager::WaitForFiles(float maxDuration, Result result) {
  // The check follows the wait, so files already present still cost one wait. A limit of 2.5 gives
  // three waits (counter 0, 1 and 2); 0 or less answers at once.
  for (float counter = 0; counter < maxDuration; counter += 1.0f) {
    co_await Engine::WaitForSeconds(1.0f);
    if (IsVideoReadyToShow()) break;
  }
  result(IsVideoReadyToShow());
}

void CustomInterstitialManager::ShowVideo(Result result) {
  // One at a time: a video playing or its end banner still open refuses the next show.
  if (_IsShowingVideo || (BannerView && BannerView->IsOpen())) {
    if (result) result(false);
    return;
  }
  StartRoutine(Show(std::move(result)));
}

Engine::Routine CustomInterstitialManager::Show(Result result) {
  _IsShowingVideo = true;
  // This pointer keeps the record alive while the movie plays, even if a new list replaces the
  // catalogue meanwhile.
  const auto video = SelectVideoToShow();
  if (!video) {
    // The caller is answered while the show still counts as running, so a ShowVideo made from
    // inside the callback is refused.
    if (result) result(false);
    _IsShowingVideo = false;
    co_return;
  }
  // Read before the banner is disabled; each way out below restores it or hands it to BannerView.
  const bool bannerWasEnabled = BannerAdManager::IsBannerEnable();
  BannerAdManager::DisableBanner();
  const std::string movie = MoviePath(*video);
  // Real time since start, not the wall clock: a clock change mid-show must not
  // decide whether the video was watched.
  const double start = Engine::Time::realtimeSinceStartup();
  std::shared_ptr<Engine::MoviePlayback> playback =
      Engine::Handheld::PlayFullScreenMovie(movie, Engine::Color(0, 0, 0, 1), Engine::FullScreenMovieControlMode::Hidden,
                                            Engine::FullScreenMovieScalingMode::AspectFit);
  co_await playback;
  const float volume = Engine::AudioListener::volume();
  Engine::AudioListener::SetVolume(0);
  const float timeScale = Engine::Time::timeScale();
  Engine::Time::SetTimeScale(0);
  // Must be a real-time wait: with the time scale at 0, a wait in scaled time would not end.
  co_await Engine::WaitForSecondsRealtime(0.1f);
  Engine::Time::SetTimeScale(timeScale);
  // Includes the 0.1 s pause, so a 20 s video needs more than 18.5 s with the pause counted in.
  const double elapsed = Engine::Time::realtimeSinceStartup() - start;
  // Only a file inside the store is deleted; with it gone, the next LoadVideo queues it again.
  if (!playback->Played() && Utility::IsInStore(movie)) {
    Engine::Log::Warning("The own video is not a movie and is fetched again: " + video->VideoFileName());
    Engine::Files::Delete(movie);
  }
  if (playback->Played() && !video->Directory().empty()) Plugins::AndroidUtil::AddVideoToGallery(movie, "video/mp4");
  // Has to come before BannerView->Show, which saves the volume it finds: it would otherwise save
  // 0 and bring back silence on closing.
  Engine::AudioListener::SetVolume(volume);
  const bool watched = playback->Played() && Watched(elapsed, video->Duration());
  if (watched) {
    // Stored before the banner opens, so a game closed on the banner keeps the view and its
    // report.
    Success(*video);
    if (!BannerView) {
      // The player watched it: the result and the banner flag still come back.
      Engine::Log::Error("BannerView is not valid");
      if (result) result(true);
      if (bannerWasEnabled) BannerAdManager::EnableBanner();
    } else {
      // From here the view answers the caller and restores the banner flag.
      BannerView->Show(video, bannerWasEnabled, std::move(result));
    }
  } else {
    if (result) result(false);
    if (bannerWasEnabled) BannerAdManager::EnableBanner();
  }
  _IsShowingVideo = false;
}

void CustomInterstitialManager::Success(Video& video) {
  video.SetSuccessCount(video.SuccessCount() + 1);
  video.SetLastViewTime(DateTime::Now());
  // The id is appended at the back, since PostRun takes from the front and may be suspended in the
  // middle of a post.
  std::vector<int> pending = _Data->SuccessVidoeIds();
  pending.push_back(video.Id());
  _Data->SetSuccessVidoeIds(std::move(pending));
  SaveData();
  // Makes the report due after 0.2 s; Update sends it then, unless other server work or the list
  // timer holds it back.
  _RetryPostTW.Begin(0.2f);
}

// ---- view reports -------------------------------------------------------------------------------

void CustomInterstitialManager::PostSuccess(const std::shared_ptr<CustomInterstitialData>& data) {
  if (MediaId.empty()) {
    // Once per due run, not every frame.
    Engine::Log::Error("MediaId is invalid");
    _RetryPostTW.Begin(ReportRetryDelay);
    return;
  }
  // The argument only tells whether anything is waiting; the run itself works on _Data.
  if (!_IsServerLoading && data && !data->SuccessVidoeIds().empty()) StartRoutine(PostRun());
}

Engine::Routine CustomInterstitialManager::PostRun() {
  _IsServerLoading = true;
  // Fixed at the start, so a run ends even when no post succeeds. With three ids waiting and one
  // request error, the other two attempts can clear two ids, and the third waits for the next run.
  const std::size_t attempts = _Data->SuccessVidoeIds().size();
  for (std::size_t counter = 0; counter < attempts && !_Data->SuccessVidoeIds().empty(); ++counter) {
    const int id = _Data->SuccessVidoeIds().front();
    Engine::WebForm form;
    form.AddField("vidid", std::to_string(id));
    form.AddField("devid", Engine::Device::UniqueIdentifier());
    form.AddField("gameid", _MarketMediaId);
    // Covers the same id and market media id as the fields above, so they have to change together.
    form.AddField("hash", ReportHash(id, _MarketMediaId, Security()));
    std::shared_ptr<Engine::WebRequest> request = Engine::Http::PostForm(PostUrl, std::move(form));
    co_await request;
    if (!request->Error().empty()) {
      Engine::Log::Error(request->Error());
      // The id is still at the front, so the next attempt posts it again.
      continue;
    }
    const std::string reply = request->Text();
    // True when the reply begins with "success"; text after it is ignored.
    if (reply.rfind("success", 0) == 0) {
      std::vector<int> pending = _Data->SuccessVidoeIds();
      // Taken from a fresh copy after the wait, so ids added meanwhile are kept; they went to the
      // back, and the front is still the one just posted.
      pending.erase(pending.begin());
      _Data->SetSuccessVidoeIds(std::move(pending));
      // Saved after each confirmed id, so a restart does not post it a second time.
      SaveData();
    } else if (!reply.empty()) {
      Engine::Log::Info("failed to post video is success viewed");
      // A reply with other text ends the run, while an empty one just uses up an attempt.
      break;
    }
  }
  // With nothing left the timer stays off until Success begins it again.
  if (!_Data->SuccessVidoeIds().empty()) _RetryPostTW.Begin(ReportRetryDelay);
  _IsServerLoading = false;
}

}  // namespace Tarvo::Advertisement
