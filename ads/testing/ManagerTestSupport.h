// Test support for the mediation: a scripted ad service that records what the
// manager asks of it, a manager whose services the test supplies, and a scene
// with the status panel wired up.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/InterstitialManager.h"
#include "ads/testing/AdsTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tarvo::Advertisement::Testing {

// One log of calls shared by every scripted service, in call order.
class FakeService final : public InterstitialService {
 public:
  FakeService(std::string name, int priority, std::vector<std::string>& calls)
      : InterstitialService(priority), _Name(std::move(name)), _Calls(calls) {}

  std::string Name() const override { return _Name; }
  bool IsVideoAvailable() override { return Ready; }
  void SetZone(const std::string& zoneName) override { _Calls.push_back(_Name + ".SetZone(" + zoneName + ")"); }
  void Load() override {
    _Calls.push_back(_Name + ".Load");
    if (ThrowOnLoad) throw std::runtime_error("load broke");
  }
  void Show(bool rewarded) override {
    _Calls.push_back(_Name + ".Show(" + (rewarded ? "true" : "false") + ")");
    if (ThrowOnShow) throw std::runtime_error("show broke");
  }
  bool DailyLimited() const override { return Limited; }
  void Initialize() override {
    _Calls.push_back(_Name + ".Initialize");
    if (ThrowOnInitialize) throw std::runtime_error("no own video manager");
    InterstitialService::Initialize();
  }

  // The network's answers.
  void Loaded() {
    Ready = true;
    OnLoadSuccess();
  }
  void LoadFails(InterstitialError error = InterstitialError::NoAdAvailable) {
    Ready = false;
    OnLoadFailed(error, "no fill");
  }
  void Completed(bool rewarded) {
    Ready = false;
    OnShowCompleted(rewarded);
  }
  void Uncompleted() { OnShowUncompleted(); }
  void ShowFails() { OnShowFailed(InterstitialError::Unkown, "show error"); }

  bool Ready = false;
  bool Limited = true;
  bool ThrowOnLoad = false;
  bool ThrowOnShow = false;
  bool ThrowOnInitialize = false;

 private:
  std::string _Name;
  std::vector<std::string>& _Calls;
};

class TestManager final : public InterstitialManager {
 public:
  std::function<Services()> Make;
  using InterstitialManager::SaveServices;
  using InterstitialManager::SaveZones;

 protected:
  Services CreateServices() override { return Make ? Make() : Services{}; }
};

struct ServiceSpec {
  std::string name;
  int priority;
  bool cache = false;
};

class ManagerFixture : public AdsFixture {
 protected:
  // Builds the manager with its panel; Start runs at the first Step.
  template <class M = TestManager>
  M& Build(std::vector<ServiceSpec> specs, std::vector<std::shared_ptr<InterstitialManager::AdZone>> zones,
           bool start = true) {
    auto root = Engine::SceneObject::Create("Mediation");
    root->SetActive(false);
    auto& m = root->AddComponent<M>();
    auto panel = Engine::SceneObject::Create("Panel", root.Get());
    auto loading = Engine::SceneObject::Create("Loading", panel.Get());
    auto message = Engine::SceneObject::Create("Message", panel.Get());
    auto button = Engine::SceneObject::Create("Button", panel.Get());
    auto label = Engine::SceneObject::Create("Label", button.Get());
    for (Engine::SceneObject* o : {panel.Get(), loading.Get(), message.Get(), button.Get(), label.Get()}) {
      o->AddComponent<Engine::UI::RectTransform>().SetSizeDelta({600, 200});
    }
    m.Panel = panel.Get();
    m.Loading = loading.Get();
    m.Message = &message->AddComponent<Engine::UI::Text>();
    m.Button = &button->AddComponent<Engine::UI::Button>();
    m.ButtonText = &label->AddComponent<Engine::UI::Text>();
    m.Zones = std::move(zones);
    InterstitialManager::LanguageInfo english;
    english.Language = Framework::LocalizationLanguage::English;
    english.Ok = "OK";
    english.Cancel = "Cancel";
    english.Loading = "Loading...";
    english.Showing = "Showing";
    english.NotAvailable = "No video now";
    english.NotComplete = "Watch to the end";
    english.ZoneNotAvailable = "Come back tomorrow";
    english.NoNetwork = "No network";
    m.Languages = {english};
    if constexpr (std::is_same_v<M, TestManager>) {
      m.Make = [this, specs] {
        InterstitialManager::Services services;
        fakes.clear();
        for (const ServiceSpec& s : specs) {
          auto fake = std::make_unique<FakeService>(s.name, s.priority, calls);
          fake->SetCacheEnable(s.cache);
          fakes.push_back(fake.get());
          services.push_back(std::move(fake));
        }
        return services;
      };
    }
    m.Url = "";
    root->SetActive(true);
    if (start) Step();
    return m;
  }

  static std::shared_ptr<InterstitialManager::AdZone> Zone(const std::string& name, int maxDaily) {
    return std::make_shared<InterstitialManager::AdZone>(name, maxDaily);
  }

  // Ask for a video and record the answer(s).
  void Ask(InterstitialManager& m, bool rewarded = true) {
    m.Show([this](bool completed, bool r) { results.push_back({completed, r}); }, rewarded);
  }
  void PressButton(InterstitialManager& m) { m.Button->onClick().Raise(); }

  std::vector<std::string> calls;
  std::vector<FakeService*> fakes;
  std::vector<std::pair<bool, bool>> results;
};

}  // namespace Tarvo::Advertisement::Testing
