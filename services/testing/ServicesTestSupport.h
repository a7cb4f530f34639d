// For this folder's tests: a fixture with a fresh core (manual clock, preference
// store in memory) and this folder's statics reset; the scene objects the
// managers read (AppSetting, AppInfo, a synced network clock); and a loopback
// game-data server that serves the fixture catalogues under /gamedata/, plain
// or gzip-compressed, misbehaves on request and records every request.
#pragma once

#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "ads/AppSetting.h"
#include "core/AppInfo.h"
#include "core/testing/CoreTestSupport.h"
#include "core/testing/HttpTestSupport.h"
#include "core/web/UniversalTime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Compression.h"
#include "engine/platform/Http.h"
#include "engine/platform/Prefs.h"
#include "services/ServicesReset.h"

namespace Tarvo::ServerControl::Testing {

inline constexpr const char* kAppId = "com.tarvo.wordgame";

inline std::string ReadTestData(const std::string& name) {
  const char* dir = std::getenv("WG_TESTDATA");
  std::ifstream in(std::string(dir ? dir : "services/testdata") + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::string Gzip(const std::string& text) {
  const Engine::Bytes packed = Engine::Compression::Gzip(Engine::Bytes(text.begin(), text.end()));
  return std::string(packed.begin(), packed.end());
}

class ServicesFixture : public Tarvo::Framework::Testing::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    ResetServicesForTests();
    Engine::Time::SetMaximumDeltaTime(1000);
  }
  void TearDown() override {
    Engine::Http::SetFakeForTests(nullptr);
    Engine::Http::Shutdown();
    ResetServicesForTests();
    CoreFixture::TearDown();
  }

  Tarvo::Advertisement::AppSetting& NewAppSetting(const std::string& appId = kAppId) {
    auto object = Engine::SceneObject::Create("AppSetting");
    object->SetActive(false);
    auto& setting = object->AddComponent<Tarvo::Advertisement::AppSetting>();
    setting.AppId = appId;
    object->SetActive(true);
    return setting;
  }
  Tarvo::Framework::AppInfo& NewAppInfo(int versionCode) {
    auto object = Engine::SceneObject::Create("AppInfo");
    auto& info = object->AddComponent<Tarvo::Framework::AppInfo>();
    info.AndroidBundleVersionCode = versionCode;
    return info;
  }
  // A network clock that asks no server and reads `now` until time moves on.
  Tarvo::Framework::UniversalTime& NewClock(const Tarvo::Framework::IO::SystemDateTime& now) {
    auto object = Engine::SceneObject::Create("Clock");
    object->SetActive(false);
    auto& clock = object->AddComponent<Tarvo::Framework::UniversalTime>();
    clock.HeaderServers.clear();
    clock.NistServers.clear();
    object->SetActive(true);
    clock.Sync(now);
    return clock;
  }
  // A manager of type T on its own root object, placed with url.
  template <class T>
  T& NewManager(const std::string& url) {
    auto object = Engine::SceneObject::Create(typeid(T).name());
    object->SetActive(false);
    T& manager = object->AddComponent<T>();
    manager.Url = url;
    object->SetActive(true);
    return manager;
  }
  // Ends one case of a table: the objects it placed go, its cache entry too.
  void EndCase(Engine::Component& manager, const char* cacheKey) {
    Engine::DestroyImmediate(manager.gameObject());
    for (const char* name : {"AppInfo", "AppSetting", "Clock"}) {
      if (auto* object = Engine::SceneObject::Find(name)) Engine::DestroyImmediate(*object);
    }
    Engine::Prefs::DeleteKey(cacheKey);
  }
  void Frame(double dt = 0.1) {
    Engine::Http::Pump();
    Step(dt);
  }
  bool PumpUntil(const std::function<bool()>& done) { return Tarvo::Framework::Testing::PumpUntil(*this, done, 0.1); }
};

// How the loopback server answers the catalogue addresses.
enum class Serve { Plain, Gzip, Status500, Empty, NotXml, NoRoot, Hang, Body };

// One way a server misbehaves, and whether the manager counts it as a failed
// attempt (retried after 60 s) rather than an unreadable catalogue.
struct Misbehaviour {
  const char* why;
  Serve serve;
  std::string body;
  bool failed;
};
// What goes wrong whatever the catalogue: the rows both managers share.
inline std::vector<Misbehaviour> CommonMisbehaviour() {
  return {
      {"an error status", Serve::Status500, "", true},
      {"0 bytes", Serve::Empty, "", true},
      {"a server that never answers", Serve::Hang, "", true},
      {"text that is not XML", Serve::NotXml, "", false},
      {"XML without Root", Serve::NoRoot, "", false},
  };
}

class GameDataServerStub {
 public:
  struct Request {
    std::string path;
    std::string query;    // the text after '?', as sent
    std::vector<std::string> headers;  // names, as httplib lists them
  };

  GameDataServerStub() {
    loopback.server.Get(R"(/gamedata/([a-z]+\.xml))", [this](const httplib::Request& req, httplib::Response& res) {
      Answer(req, res);
    });
    loopback.Start();
  }
  ~GameDataServerStub() {
    Release();
    loopback.Stop();
  }

  std::string Url(const std::string& file) const { return loopback.Url("/gamedata/" + file); }
  void SetServe(Serve serve, std::string body = "") {
    std::lock_guard lock(mutex_);
    serve_ = serve;
    body_ = std::move(body);
    released_ = false;
  }
  std::vector<Request> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  std::size_t RequestCount() const { return Requests().size(); }
  // Lets hung answers go.
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    wake_.notify_all();
  }

 private:
  void Answer(const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(mutex_);
    const std::string target = req.target;
    const auto q = target.find('?');
    std::vector<std::string> headers;
    for (const auto& [name, value] : req.headers) headers.push_back(name);
    requests_.push_back({req.path, q == std::string::npos ? "" : target.substr(q + 1), std::move(headers)});
    const std::string file = ReadTestData("gamedata/" + req.matches[1].str());
    switch (serve_) {
      case Serve::Plain: return res.set_content(file, "text/xml");
      case Serve::Gzip: return res.set_content(Gzip(file), "application/octet-stream");
      case Serve::Status500:
        res.status = 500;
        return res.set_content("server error", "text/plain");
      case Serve::Empty: return res.set_content("", "text/xml");
      case Serve::NotXml: return res.set_content("<html><body>moved</body>", "text/html");
      case Serve::NoRoot: return res.set_content("<?xml version=\"1.0\"?><Data><GS Lgh=\"0\"/></Data>", "text/xml");
      case Serve::Hang:
        wake_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
        return res.set_content(file, "text/xml");
      case Serve::Body: return res.set_content(body_, "text/xml");
    }
  }

  Tarvo::Framework::Testing::LoopbackServer loopback;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  Serve serve_ = Serve::Plain;
  std::string body_;
  bool released_ = false;
  std::vector<Request> requests_;
};

}  // namespace Tarvo::ServerControl::Testing
