/*
 * Drives the HUD through its static and direct calls and watches the arrows, the faders and the
 * broadcast shakes. The fixture supplies a camera, an arrow template and a listener that records
 * each shake, while Hud() builds a HUD with fresh overlays. Hits shake only after MainPlayer() has
 * been called, so tests without it see flashes and arrows alone. Zero-length steps let pending
 * work happen without time passing.
 */
#include "gamekit/game/ui/DamageHud.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/components/EventManager.h"
#include "base/components/Health.h"
#include "core/animation/Fading.h"
#include "core/testing/CoreTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/testing/ScriptedRandom.h"
#include "engine/ui/RectTransform.h"
#include "gamekit/game/ActorManager.h"
#include "input/shake/CameraShake.h"
#include "input/shake/CameraShakeParams.h"

namespace Tarvo::Game::UI {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Framework::HitType;

class Player : public Actor {
 public:
  Game::ActorType ActorType() const override { return ActorType::Player; }
};

class DamageHudTest : public Framework::Testing::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // Raised so that a long step such as Step(5.0) counts in full.
    Engine::Time::SetMaximumDeltaTime(1000);
    // The main player is static state; one left by an earlier test would let hits shake here.
    ActorManager::ResetForTests();
    Engine::Templates::Register("Arrow", [](Engine::SceneObject& root) {
      root.AddComponent<Engine::UI::RectTransform>();
      auto& f = root.AddComponent<Framework::Fading>();
      f.FadeInTime = 0.5f;
      // This is the time behind the arrow's hiding: 1.0 + 0.2 = 1.2 s after a hit.
      f.FadeOutTime = 1.0f;
      root.AddComponent<DamageDirection>();
    });
    Engine::SceneObject& camera = *Engine::SceneObject::Create("camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Engine::Camera>();
    shakes = Framework::CameraShake::ShakeAll.Add([this](Engine::Object*, const Framework::CameraShakeEventArgs& e) {
      // Values are copied out at once because the HUD writes the next hit into the same Shake
      // object.
      shaken.push_back(e.Shake->Directions[0]);
      rolls.push_back(e.Shake->Roll);
    });
  }
  void TearDown() override {
    // The event is static and the handler captures this fixture, so it must be removed before the
    // fixture goes.
    Framework::CameraShake::ShakeAll.Remove(shakes);
    manager.reset();
    ActorManager::ResetForTests();
    CoreFixture::TearDown();
  }
  Framework::Fading& Overlay(const char* name) {
    auto& f = Engine::SceneObject::Create(name)->AddComponent<Framework::Fading>();
    f.FadeInTime = 1.0f;
    f.FadeOutTime = 0.5f;
    return f;
  }
  DamageHud& Hud(const char* prefab = "Arrow", int arrows = 3) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("hud");
    // The object stays inactive while its fields are filled, because Awake reads the prefab, the
    // arrow count and the faders; switching it on at the end lets Awake see them.
    o.SetActive(false);
    o.AddComponent<Engine::UI::RectTransform>();
    auto& hud = o.AddComponent<DamageHud>();
    if (prefab != nullptr) hud.DirectionPrefab = Engine::Templates::Prototype(prefab);
    hud.MaxVisibleDirection = arrows;
    // With several HUDs in a test, red and blood point to the overlays of the one built last.
    hud.RedScreen = Engine::Ref<Framework::Fading>(red = &Overlay("red"));
    hud.Blood = Engine::Ref<Framework::Fading>(blood = &Overlay("blood"));
    hud.Shake = std::make_shared<Framework::CameraShakeParams>();
    o.SetActive(true);
    return hud;
  }
  // A living main player, so hits shake the camera.
  Actor& MainPlayer() {
    manager = std::make_unique<ActorManager>();
    Engine::SceneObject& o = *Engine::SceneObject::Create("player");
    o.AddComponent<Framework::EventManager>();
    o.AddComponent<Framework::Health>();
    Actor& p = o.AddComponent<Player>();
    manager->Register(p);
    ActorManager::SetMainPlayerId(0);
    ActorManager::FindMainPlayer();
    return p;
  }
  static float Angle(const DamageDirection* d) {
    // DeltaAngle brings the angle into the range from -180 to 180, so 270 reads as -90 and left
    // and right differ by sign.
    return Engine::Mathf::DeltaAngle(0, d->transform().localEulerAngles().z);
  }

  Framework::Fading* red = nullptr;
  Framework::Fading* blood = nullptr;
  std::unique_ptr<ActorManager> manager;
  Framework::CameraShakeEvent::Token shakes{};
  std::vector<Vector3> shaken;
  std::vector<float> rolls;
};

TEST_F(DamageHudTest, TheRedDensityFollowsTheKindOfHit) {
  DamageHud& hud = Hud();
  // The mixed rows show which flag wins when Bullet comes with a stronger kind; Hit1 matches none
  // of the tested flags and gets the fallback.
  const std::pair<HitType, float> cases[] = {{HitType::Bullet | HitType::Explosion, 0.6f},
                                             {HitType::Collision, 0.45f},
                                             {HitType::Bullet | HitType::Raycast, 0.5f},
                                             {HitType::Bullet, 0.3f},
                                             {HitType::Hit1, 0.1f}};
  for (auto [type, density] : cases) EXPECT_FLOAT_EQ(hud.GetRedDensity(type), density) << static_cast<int>(type);
}

TEST_F(DamageHudTest, ArrowsPointWhereHitsCameFromAndAreReusedOldestFirst) {
  DamageHud& hud = Hud();
  ASSERT_EQ(hud.Arrows().size(), 3u);
  for (const DamageDirection* d : hud.Arrows()) {
    EXPECT_FALSE(d->gameObject().ActiveSelf());
    EXPECT_EQ(d->transform().parent(), &hud.transform());
    EXPECT_EQ(Engine::UI::RectTransform::Of(d->gameObject())->anchorMax(), Vector2(1, 1));
  }
  hud.Damage(Vector2(1, 0));
  hud.Damage(Vector2(0, -1));
  hud.Damage(Vector2(-1, 0));
  EXPECT_NEAR(Angle(hud.Arrows()[0]), -90.0f, 1e-3f);
  // Straight down can read as 180 or as -180, so only the size is compared.
  EXPECT_NEAR(std::abs(Angle(hud.Arrows()[1])), 180.0f, 1e-3f);
  EXPECT_NEAR(Angle(hud.Arrows()[2]), 90.0f, 1e-3f);
  // Three hits have used arrows 0, 1 and 2, and (2 + 1) % 3 brings the index back to 0.
  hud.Damage(Vector2(0, 1));
  EXPECT_NEAR(Angle(hud.Arrows()[0]), 0.0f, 1e-3f) << "the fourth hit turns the first arrow";
  // 1.1 s is still short of the 1.2 s limit; the next step makes it 1.25 s and passes it.
  Step(1.1);
  EXPECT_TRUE(hud.Arrows()[0]->gameObject().ActiveSelf());
  Step(0.15);
  EXPECT_FALSE(hud.Arrows()[0]->gameObject().ActiveSelf()) << "off after FadeOutTime + 0.2 s";
}

TEST_F(DamageHudTest, AWorldHitFlashesRedOnTopOfWhatIsLeftAndShakesTowardsIt) {
  MainPlayer();
  DamageHud& hud = Hud();
  auto random = Engine::Testing::ScriptedRandom::Install();
  // One value is drawn per shake: 0.2 flips the roll for the first hit, 0.8 leaves it for the
  // second.
  random->Values({0.2f, 0.8f});
  DamageHud::OnDamage(Vector3(10, 0, 10), HitType::Bullet);  // from the right
  EXPECT_NEAR(Angle(hud.Arrows()[0]), -90.0f, 1e-2f);
  ASSERT_EQ(shaken.size(), 1u);
  // The direction is scaled to length 1 and then by the intensity of 0.5, so the distance of the
  // hit does not matter.
  EXPECT_NEAR(shaken[0].x, 0.5f, 1e-4f);
  EXPECT_NEAR(shaken[0].y, 0.0f, 1e-4f);
  EXPECT_LT(rolls[0], 0.0f) << "a random value below 0.5 turns the roll";
  Step(0.0);
  EXPECT_NEAR(red->Alpha(), 0.3f, 1e-3f);
  Step(0.1);
  // The remainder is read after some fading, because the second flash has to add its 0.3 to this
  // value and not to the first peak.
  const float left = red->Alpha();
  EXPECT_GT(left, 0.0f);
  DamageHud::OnDamage(Vector3(0, 0, 0), Vector3(0, -10, 10), HitType::Bullet);  // below the centre point
  EXPECT_NEAR(std::abs(Angle(hud.Arrows()[1])), 180.0f, 1e-2f);
  EXPECT_EQ(rolls[1], rolls[0]) << "a value of 0.5 or more keeps the roll's side";
  Step(0.0);
  EXPECT_NEAR(red->Alpha(), left + 0.3f, 1e-3f) << "added to what remained";
  Step(5.0);
  EXPECT_LT(red->Alpha(), 0.001f);
  // The random source is shared by all users of Random, so the scripted one is taken out again.
  Engine::Random::SetSource(nullptr);
}

TEST_F(DamageHudTest, WithoutALivingMainPlayerHitsFlashButDoNotShake) {
  DamageHud& hud = Hud();
  hud.Damage(Vector3(10, 0, 10), HitType::Explosion);
  EXPECT_TRUE(shaken.empty()) << "no main player";
  Actor& player = MainPlayer();
  player.Health()->SetCurrentHealth(0);
  hud.Damage(Vector3(10, 0, 10), HitType::Explosion);
  EXPECT_TRUE(shaken.empty()) << "a dead main player";
  // The second hit took the second arrow although its shake was withheld.
  EXPECT_TRUE(hud.Arrows()[1]->gameObject().ActiveSelf());
  Step(0.0);
  // Explosion has a density of 0.6, so the flash is well above this limit.
  EXPECT_GT(red->Alpha(), 0.5f);
}

TEST_F(DamageHudTest, BloodAndTheStaticCallsNeedAHud) {
  DamageHud::OnDamage(Vector3(1, 0, 1), HitType::Bullet);
  DamageHud::ShowBlood();  // nothing to show on
  DamageHud& first = Hud();
  DamageHud& second = Hud();
  EXPECT_EQ(DamageHud::Instance(), &second) << "a later HUD takes over";
  DamageHud::ShowBlood();
  Step(0.25);
  EXPECT_NEAR(blood->Alpha(), 0.5f, 1e-3f);
  // The first HUD is no longer the registered one, so its OnDestroy must not clear the instance.
  Engine::Destroy(first.gameObject());
  Step(0.0);
  EXPECT_EQ(DamageHud::Instance(), &second) << "the first one's destroy leaves the second";
  Engine::Destroy(second.gameObject());
  Step(0.0);
  EXPECT_EQ(DamageHud::Instance(), nullptr);
}

TEST_F(DamageHudTest, AnUnusableSetUpShowsNoArrowsButStillFlashesAndShakes) {
  MainPlayer();
  Engine::Templates::Register("Bare", [](Engine::SceneObject& root) { root.AddComponent<DamageDirection>(); });
  // Three ways to have no arrows: no prefab, a prefab without Fading, and a good prefab with a
  // count of 0.
  for (auto [prefab, count] : {std::pair<const char*, int>{nullptr, 3}, {"Bare", 3}, {"Arrow", 0}}) {
    DamageHud& hud = Hud(prefab, count);
    EXPECT_TRUE(hud.Arrows().empty());
    hud.Damage(Vector3(10, 0, 10), HitType::Bullet);
    Engine::Destroy(hud.gameObject());
    Step(0.0);
  }
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "DamageHud shows no direction arrows"));
  // One shake for each of the three HUDs, so the missing arrows held none back.
  EXPECT_EQ(shaken.size(), 3u);
  DamageHud& hud = Hud();
  hud.Shake->Directions.clear();
  hud.Damage(Vector3(10, 0, 10), HitType::Bullet);
  // The second hit finds the warning already given and returns silently.
  hud.Damage(Vector3(10, 0, 10), HitType::Bullet);
  EXPECT_EQ(shaken.size(), 3u) << "no directions: no shake";
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "DamageHud: the shake has no directions"));
}

}  // namespace
}  // namespace Tarvo::Game::UI
