// For the own video tests: a concrete manager whose security text is a setting,
// a loopback game-data server (the list, the view report, the files) that
// records every request, and builders for catalogue videos.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "ads/CustomInterstitialBannerView.h"
#include "ads/CustomInterstitialManager.h"
#include "ads/testing/AdsTestSupport.h"
#include "core/testing/HttpTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/testsupport/TempFolder.h"
#include "engine/video/testsupport/TestClips.h"
#include "io/SaveUtil.h"

namespace Tarvo::Advertisement::Testing {

inline constexpr const char* kMediaId = "com.tarvo.wordgame";

class TestOwnVideoManager final : public CustomInterstitialManager {
 public:
  std::string SecurityText;

 protected:
  std::string Security() const override { return SecurityText; }
};

inline Engine::Bytes Png3() { return Engine::EncodePng(3, 3, Engine::Bytes(36, 120)); }

class OwnVideoFixture : public AdsFixture {
 protected:
  using Video = CustomInterstitialData::InterstitialVideo;

  void SetUp() override {
    AdsFixture::SetUp();
    Engine::Files::SetDataFolder(data.Path());
    Engine::Time::SetMaximumDeltaTime(1000);
    Engine::AudioListener::SetVolume(0.8f);
    loopback.server.Get(CustomInterstitialManager::GetPath, [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex);
      ++listRequests;
      if (listStatus != 200) {
        res.status = listStatus;
        return;
      }
      res.set_content(listBody, "text/xml");
    });
    loopback.server.Post(CustomInterstitialManager::PostPath, [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      posts.push_back(req.body);
      const std::string reply = replies.empty() ? "success" : replies.front();
      if (!replies.empty()) replies.pop_front();
      if (reply == "500") {
        res.status = 500;
        return;
      }
      res.set_content(reply, "text/plain");
    });
    loopback.server.Get(R"(/files/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string name = req.matches[1];
      std::lock_guard lock(mutex);
      files.push_back(name);
      if (name == "clip.mp4") {
        const Engine::Bytes movie = Engine::Testing::TestClip("long");
        res.set_content(std::string(movie.begin(), movie.end()), "video/mp4");
      } else if (name == "pic.png") {
        const Engine::Bytes png = Png3();
        res.set_content(std::string(png.begin(), png.end()), "image/png");
      } else {
        res.status = 404;
      }
    });
    loopback.Start();
  }
  void TearDown() override {
    Engine::Input::Reset();
    AdsFixture::TearDown();
    Engine::AudioListener::SetVolume(1);
  }

  // A manager on its own root object, with an end banner below it unless told otherwise.
  TestOwnVideoManager& Make(bool withView = true, const std::string& mediaId = kMediaId, bool download = false) {
    auto object = Engine::SceneObject::Create("Own");
    object->SetActive(false);
    auto& manager = object->AddComponent<TestOwnVideoManager>();
    manager.MediaId = mediaId;
    manager.SecurityText = "secret-text";
    manager.GetUrl = download ? loopback.Url(CustomInterstitialManager::GetPath) : "";
    manager.PostUrl = loopback.Url(CustomInterstitialManager::PostPath);
    if (withView) {
      auto view = Engine::SceneObject::Create("View", object.Get());
      manager.BannerView = &view->AddComponent<CustomInterstitialBannerView>();
    }
    object->SetActive(true);
    return manager;
  }
  std::shared_ptr<Video> NewVideo(int id) const {
    auto v = Video::CreateInterstitialVideo();
    v->SetId(id);
    v->SetEnable(true);
    v->SetAppIds({kMediaId});
    v->SetShowCount(3);
    v->SetVideoFileName("clip" + std::to_string(id) + ".mp4");
    v->SetVideoUrl(loopback.Url("/files/clip.mp4"));
    v->SetImageFileName("pic" + std::to_string(id) + ".png");
    v->SetImageUrl(loopback.Url("/files/pic.png"));
    v->SetDuration(20);
    v->SetLanguage(Framework::LocalizationLanguage::Persian);  // the language selected by default
    return v;
  }
  static std::shared_ptr<CustomInterstitialData> List(CustomInterstitialData::Videos videos,
                                                      std::vector<int> pending = {}) {
    auto data = CustomInterstitialData::CreateCustomInterstitialData();
    data->SetVideos(std::move(videos));
    data->SetSuccessVidoeIds(std::move(pending));
    return data;
  }
  void StoreCatalogue(const CustomInterstitialData& data) {
    ASSERT_TRUE(Engine::Files::CreateDirectories(this->data.Path() + "/Ad"));
    Framework::IO::SaveUtil::SaveToXmlFile(data, CustomInterstitialManager::CustomInterstitialListFilePath());
  }
  std::shared_ptr<CustomInterstitialData> StoredCatalogue() {
    auto data = CustomInterstitialData::CreateCustomInterstitialData();
    Framework::IO::SaveUtil::LoadFromXmlFile(*data, CustomInterstitialManager::CustomInterstitialListFilePath());
    return data;
  }
  // Puts both files of video id in the ad folder.
  void PlaceFiles(int id, const Engine::Bytes& movie = Engine::Testing::TestClip("long")) {
    ASSERT_TRUE(Engine::Files::CreateDirectories(data.Path() + "/Ad"));
    ASSERT_TRUE(Engine::Files::ReplaceAtomically(Ad("clip" + std::to_string(id) + ".mp4"), movie));
    ASSERT_TRUE(Engine::Files::ReplaceAtomically(Ad("pic" + std::to_string(id) + ".png"), Png3()));
  }
  std::string Ad(const std::string& name) const { return data.Path() + "/Ad/" + name; }
  bool PumpUntil(const std::function<bool()>& done) { return Framework::Testing::PumpUntil(*this, done, 0.05); }
  void PressBack() {
    Engine::Input::SetKey(Engine::KeyCode::Escape, true);
    Step();
    Engine::Input::SetKey(Engine::KeyCode::Escape, false);
    Engine::Input::EndFrame();
  }
  std::vector<std::string> Posts() {
    std::lock_guard lock(mutex);
    return posts;
  }
  int ListRequests() {
    std::lock_guard lock(mutex);
    return listRequests;
  }

  Engine::Testing::TempFolder data;
  Framework::Testing::LoopbackServer loopback;
  std::mutex mutex;
  int listRequests = 0;
  int listStatus = 200;
  std::string listBody;
  std::vector<std::string> posts;
  std::deque<std::string> replies;
  std::vector<std::string> files;
};

}  // namespace Tarvo::Advertisement::Testing
