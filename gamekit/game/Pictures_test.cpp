// Pictures of the kit's screen feedback drawn in a window without a display: the
// damage HUD after hits from the right, below and the left, and a race of three
// cars on a ring of four gates with the standings written across the top. Kept as
// goldens (WG_UPDATE_GOLDEN=1 writes them anew; look at them before keeping).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/components/EventManager.h"
#include "base/components/Health.h"
#include "core/animation/Fading.h"
#include "core/testing/CoreTestSupport.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/testing/GoldenImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/testing/UiTestSupport.h"
#include "gamekit/game/ActorManager.h"
#include "gamekit/game/racing/RaceManager.h"
#include "gamekit/game/racing/StepContainer.h"
#include "gamekit/game/racing/StepTrigger.h"
#include "gamekit/game/ui/DamageHud.h"

namespace Tarvo::Game {
namespace {

using Engine::Color;
using Engine::Vector3;
using Engine::UI::RectTransform;

// Path of a kept picture. WG_TESTDATA replaces the whole directory when set; otherwise the path is
// joined from string literals at compile time, so WG_SOURCE_DIR must be defined as a quoted
// string.
std::string Golden(const std::string& name) {
  const char* dir = std::getenv("WG_TESTDATA");
  return std::string(dir != nullptr ? dir : WG_SOURCE_DIR "/gamekit/testdata") + "/" + name;
}

// The smallest actor that counts as a player. The return type is written with Game:: because the
// method has the same name as the type.
class Player : public Actor {
 public:
  Game::ActorType ActorType() const override { return ActorType::Player; }
};

// Gives each test a clean engine, then helpers to open a window, place a camera and boxes, and
// compare a screenshot. A test calls Open before Shoot, since Shoot reads from the backend that
// Open creates.
class PictureTest : public Framework::Testing::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // Raised far above the steps used here, so that a long one such as 0.45 s is not cut short.
    Engine::Time::SetMaximumDeltaTime(1000);
    Engine::UI::CanvasUpdate::ResetAll();
    ActorManager::ResetForTests();
  }
  void TearDown() override {
    // Detached before it is destroyed, so the engine is not left holding a pointer to a deleted
    // backend.
    Engine::SetBackend(nullptr);
    backend.reset();
    ActorManager::ResetForTests();
    Engine::UI::CanvasUpdate::ResetAll();
    CoreFixture::TearDown();
  }
  // Stores the backend in the fixture instead of returning it, as ASSERT_NE can only be used in a
  // function that returns void. The fixture owns it and the engine gets a plain pointer.
  void Open(int width, int height) {
    Engine::SdlOptions options;
    options.offscreen = true;
    options.width = width;
    options.height = height;
    options.audio = false;
    backend = Engine::SdlBackend::Create(options);
    ASSERT_NE(backend, nullptr);
    Engine::SetBackend(backend.get());
  }
  // Takes a point to look at and turns it into a rotation, so `lookAt` must differ from `at`. From
  // (0, 0, 0) to (0, 0, 1) the camera faces +z.
  Engine::Camera& MainCamera(const Vector3& at, const Vector3& lookAt) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("camera");
    o.SetTag("MainCamera");
    auto& c = o.AddComponent<Engine::Camera>();
    c.backgroundColor = Color(0.16f, 0.18f, 0.22f, 1);
    o.transform().SetPosition(at);
    o.transform().SetRotation(Engine::Quaternion::LookRotation(lookAt - at));
    return c;
  }
  static RectTransform& Stretched(const std::string& name, Engine::SceneObject& parent) {
    return Engine::UI::Testing::NewStretched(name, &parent);
  }
  static void Box(const std::string& name, const Vector3& at, const Vector3& size, const Color& color) {
    Engine::SceneObject& o = *Engine::SceneObject::Create(name);
    o.transform().SetPosition(at);
    o.transform().SetLocalScale(size);
    o.AddComponent<Engine::MeshFilter>().SetSharedMesh(Engine::Primitives::Cube());
    // Each box has a material of its own, so setting its colour leaves the others as they are.
    auto material = std::make_shared<Engine::Material>(name);
    material->SetColor("_Color", color);
    o.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(material);
  }
  void Shoot(const std::string& name) {
    const std::string out = ::testing::TempDir() + "/" + name;
    // Stops here if nothing was saved, so that a picture left over in the temp directory is not
    // compared instead.
    ASSERT_TRUE(backend->SaveScreenshot(out));
    EXPECT_TRUE(Engine::Testing::MatchesGolden(out, Golden(name)));
  }
  std::unique_ptr<Engine::SdlBackend> backend;
};

// Seen from a camera at the origin facing +z, the hits at (10, 0, 10), (0, -10, 10) and (-10, 0,
// 10) lie to the right, below and to the left.
TEST_F(PictureTest, TheDamageHudAfterHitsFromTheRightBelowAndTheLeft) {
  Open(270, 480);
  MainCamera({0, 0, 0}, {0, 0, 1});
  ActorManager manager;
  Engine::SceneObject& hero = *Engine::SceneObject::Create("hero");
  hero.AddComponent<Framework::EventManager>();
  hero.AddComponent<Framework::Health>();
  manager.Register(hero.AddComponent<Player>());
  // An arrow: a stretched layer whose tip sits near the top, so turning the layer
  // about the screen's centre points the tip towards the hit.
  Engine::Templates::Register("Arrow", [](Engine::SceneObject& root) {
    root.AddComponent<RectTransform>();
    RectTransform& tip = Engine::UI::Testing::NewElement("tip", &root);
    // Both anchors are at the top middle of the layer, so the tip keeps its own size and sits 150
    // units down from there.
    tip.SetAnchorMin({0.5f, 1});
    tip.SetAnchorMax({0.5f, 1});
    tip.SetSizeDelta({36, 60});
    tip.SetAnchoredPosition({0, -150});
    auto& image = tip.gameObject().AddComponent<Engine::UI::Image>();
    image.SetColor(Color(1, 0.85f, 0.2f, 1));
    auto& fading = root.AddComponent<Framework::Fading>();
    // Twice the red screen's time, so when the picture is taken the arrows are at an earlier point
    // of their fade than the red.
    fading.FadeInTime = 2.0f;
    fading.FadeOutTime = 2.0f;
    fading.UIElement = Engine::Ref<Engine::UI::Graphic>(image);
    root.AddComponent<UI::DamageDirection>();
  });
  Engine::UI::Canvas& canvas = Engine::UI::Testing::NewCanvas();
  RectTransform& hudRect = Stretched("hud", canvas.gameObject());
  Engine::SceneObject& hudObject = hudRect.gameObject();
  // The HUD stays inactive until its prefab and red screen are set, so it does not start without
  // them.
  hudObject.SetActive(false);
  RectTransform& redRect = Stretched("red", hudObject);
  auto& redImage = redRect.gameObject().AddComponent<Engine::UI::Image>();
  redImage.SetColor(Color(0.85f, 0.05f, 0.05f, 1));
  auto& red = redRect.gameObject().AddComponent<Framework::Fading>();
  red.FadeInTime = 1.0f;
  red.UIElement = Engine::Ref<Engine::UI::Graphic>(redImage);
  auto& hud = hudObject.AddComponent<UI::DamageHud>();
  hud.DirectionPrefab = Engine::Templates::Prototype("Arrow");
  hud.RedScreen = Engine::Ref<Framework::Fading>(red);
  hudObject.SetActive(true);
  Step(0.02);

  UI::DamageHud::OnDamage(Vector3(10, 0, 10), Framework::HitType::Bullet);
  UI::DamageHud::OnDamage(Vector3(0, -10, 10), Framework::HitType::Bullet);
  UI::DamageHud::OnDamage(Vector3(-10, 0, 10), Framework::HitType::Bullet);
  // A step of no length runs a frame for the new hits before any fade time is counted.
  Step(0.0);
  Step(0.45);  // the red about half faded
  // After 0.45 s of a 1 s fade, an even fade stands at 0.55, within the tolerance of 0.1.
  EXPECT_NEAR(red.Alpha(), 0.5f, 0.1f);
  Shoot("damage_hud.png");
}

TEST_F(PictureTest, ARaceOfThreeCarsOnARingOfFourGates) {
  Open(480, 320);
  MainCamera({0, 14, -9}, {0, 0, 0});
  auto& manager = Engine::SceneObject::Create("race")->AddComponent<Racing::RaceManager>();
  Engine::SceneObject& ring = *Engine::SceneObject::Create("ring");
  // Inactive while the gates are added, so the step container, added last, starts with all four in
  // place.
  ring.SetActive(false);
  const float radius = 6;
  for (int i = 0; i < 4; ++i) {
    // A quarter turn per gate, in radians from +z towards +x: the gates stand at (0, 0, 6), (6, 0,
    // 0), (0, 0, -6) and (-6, 0, 0).
    const float a = 1.5707963f * static_cast<float>(i);
    const Vector3 at(radius * std::sin(a), 0, radius * std::cos(a));
    Engine::SceneObject& gate = *Engine::SceneObject::Create("gate", &ring);
    gate.transform().SetPosition(at);
    // Numbered 10, 20, 30 and 40 in the order of the ring.
    gate.AddComponent<Racing::StepTrigger>().Step = 10 * (i + 1);
    // Two posts and a bar: the gate's frame.
    const Vector3 side = Vector3(std::cos(a), 0, -std::sin(a)) * 1.4f;
    Box("post", at + side, {0.3f, 2, 0.3f}, Color(0.85f, 0.85f, 0.9f, 1));
    Box("post", at - side, {0.3f, 2, 0.3f}, Color(0.85f, 0.85f, 0.9f, 1));
  }
  auto& course = ring.AddComponent<Racing::StepContainer>();
  ring.SetActive(true);
  course.SetRacePathLoop(false);
  // Angles are measured as for the gates. Red has passed two gates and leads. Green and blue have
  // passed one each, so the distance to the second gate at 1.57 decides: green at 1.3 is 0.27
  // away, blue at 0.5 is 1.07.
  const struct {
    const char* name;
    Color color;
    float angle;
    int passed;
  } cars[] = {{"red", Color(0.9f, 0.2f, 0.2f, 1), 2.2f, 2},
              {"green", Color(0.2f, 0.8f, 0.3f, 1), 1.3f, 1},
              {"blue", Color(0.25f, 0.45f, 0.95f, 1), 0.5f, 1}};
  std::vector<Racing::Racer*> racers;
  for (const auto& car : cars) {
    const Vector3 at(radius * std::sin(car.angle), 0, radius * std::cos(car.angle));
    Box(car.name, at, {0.9f, 0.6f, 0.9f}, car.color);
    // The racer is an object apart from the coloured box. Its name starts with the car's name and
    // a space, which the standings below cut at.
    Engine::SceneObject& body = *Engine::SceneObject::Create(std::string(car.name) + " racer");
    body.transform().SetPosition(at);
    auto& r = body.AddComponent<Racing::Racer>();
    r.Goal = 3;
    // Passes the gates in order from the first: red takes triggers 0 and 1, the others only
    // trigger 0.
    for (int k = 0; k < car.passed; ++k) r.TryPass(*course.GetTrigger(k));
    racers.push_back(&r);
  }
  manager.SetRaceEnable(true);
  Step(0.02);
  std::string standings;
  // Written in the order the manager lists the racers, so the expected text checks that order as
  // well as each RacePosition.
  for (Racing::Racer* r : manager.Racers()) {
    standings += std::to_string(r->RacePosition()) + ". " + r->gameObject().Name().substr(0, r->gameObject().Name().find(' ')) + "   ";
  }
  EXPECT_EQ(standings, "1. red   2. green   3. blue   ") << "green is nearer to its next gate than blue";
  Engine::UI::Canvas& canvas = Engine::UI::Testing::NewCanvas();
  RectTransform& bar = Engine::UI::Testing::NewElement("bar", &canvas.gameObject());
  // Anchored to both top corners with the pivot on the upper edge: a width delta of 0 spans the
  // canvas, and the bar hangs 36 units down.
  bar.SetAnchorMin({0, 1});
  bar.SetAnchorMax({1, 1});
  bar.SetPivot({0.5f, 1});
  bar.SetSizeDelta({0, 36});
  bar.gameObject().AddComponent<Engine::UI::Image>().SetColor(Color(0, 0, 0, 0.6f));
  auto& label = Stretched("standings", bar.gameObject()).gameObject().AddComponent<Engine::UI::Text>();
  label.SetText(standings);
  label.SetFontSize(20);
  label.SetColor(Color(1, 1, 1, 1));
  label.SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
  // Frames run after the text is set, so the new bar and label are part of the picture.
  Step(0.02);
  Step(0.02);
  Shoot("race_ring.png");
}

}  // namespace
}  // namespace Tarvo::Game
