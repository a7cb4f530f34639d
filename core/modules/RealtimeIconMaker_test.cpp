/*
 * Checks the pixel pass on hand-made colours and the whole maker with frames stepped by hand. A
 * static painter, PaintObject, takes the renderer's place and draws a known colour whose alpha
 * grows along x, so expected pixels can be worked out. Handlers log their calls into a list, which
 * shows their order and the moment they stop. Maker replaces the measured frame rate, so the
 * spacing of starts does not depend on the machine.
 */
#include "core/modules/RealtimeIconMaker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/testing/CoreTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/ui/Texture.h"

namespace Tarvo::Framework::Modules {
namespace {

using IconParameters = RealtimeIconMaker::IconParameters;

// Records its calls; its object covers the picture with an alpha rising along x.
class Handler : public RealtimeIconHandler {
 public:
  bool accurate = true;
  bool makesObject = true;
  // Must be set before the handler is added, since the logging callbacks write through it.
  std::vector<std::string>* calls = nullptr;
  std::shared_ptr<Engine::UI::Texture2D> icon;
  Engine::Ref<Engine::SceneObject> object;

  IconTarget* CreateObject(const Engine::Vector3&) override {
    calls->push_back("CreateObject");
    if (!makesObject) return nullptr;
    object = Engine::SceneObject::Create("Sword");
    // Its Target stays unset, so the maker does not move the camera; PaintObject ignores the
    // camera's place anyway.
    return &object->AddComponent<IconTarget>();
  }
  void SetPose() override { calls->push_back("SetPose"); }
  void SetIcon(std::shared_ptr<Engine::UI::Texture2D> texture) override {
    calls->push_back("SetIcon");
    icon = std::move(texture);
  }
  void DestroyObject() override {
    calls->push_back("DestroyObject");
    if (object) Engine::Destroy(*object);
  }
  bool AccurateTransparency() const override { return accurate; }
};

// An object of colour (0.8, 0.4, 0.2) with alpha x / (width - 1) in front of the background.
void PaintObject(Engine::Camera& camera, Engine::RenderTarget& target) {
  auto& texture = static_cast<Engine::UI::RenderTexture&>(target);
  const Engine::Color bg = camera.backgroundColor;
  const Engine::Color c(0.8f, 0.4f, 0.2f, 1);
  for (int y = 0; y < texture.height(); ++y) {
    for (int x = 0; x < texture.width(); ++x) {
      // Needs a width of at least 2. With 8 columns, x = 4 has alpha 4/7, about 0.571.
      const float a = static_cast<float>(x) / static_cast<float>(texture.width() - 1);
      // Mixes background and object by alpha, so red at 0.571 is 0.457 on black and 0.886 on
      // white, and the pixel pass gets 0.571 back from the difference.
      texture.SetPixel(x, y, Engine::Color(bg.r * (1 - a) + c.r * a, bg.g * (1 - a) + c.g * a, bg.b * (1 - a) + c.b * a, 1));
    }
  }
}

class Maker : public RealtimeIconMaker {
 public:
  // Above the default FrameRate of 20, so starts are not spaced unless a test lowers it.
  int fps = 60;

 protected:
  int MeasuredFps() const override { return fps; }
};

class RealtimeIconMakerTest : public Testing::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Engine::Camera::SetTargetPainter(&PaintObject);
  }
  void TearDown() override {
    // The painter is static and would otherwise stay in place for later tests.
    Engine::Camera::SetTargetPainter(nullptr);
    CoreFixture::TearDown();
  }
  Maker& NewMaker(int maxThread = 0) {
    auto object = Engine::SceneObject::Create("Icons");
    // Kept inactive until the camera and MaxThread are set, as Awake looks up the camera and
    // checks its clear flags.
    object->SetActive(false);
    auto& camera = object->AddComponent<Engine::Camera>();
    camera.clearFlags = Engine::CameraClearFlags::SolidColor;
    auto& maker = object->AddComponent<Maker>();
    maker.MaxThread = maxThread;
    object->SetActive(true);
    return maker;
  }
  // Steps until every handler has an icon, or 20 s of wall time pass (workers
  // run in real time, however busy the machine).
  void StepUntilIcons(const std::vector<Handler*>& handlers) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
      bool all = true;
      for (Handler* h : handlers) all = all && h->icon != nullptr;
      if (all) return;
      Step();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  std::vector<std::string> calls;
};

TEST(IconPixelsTest, AlphaIsRecoveredFromTheBlackAndWhiteRenders) {
  IconParameters ip;
  ip.Width = 3;
  ip.Height = 1;
  ip.MainOrBlackColors = {{0.5f, 0.25f, 0, 1}, {0, 0, 0, 1}, {1, 1, 1, 1}};
  ip.WhiteColors = {{0.75f, 0.5f, 0.25f, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
  // Alpha comes from red alone: 0.5 - 0.75 + 1 is 0.75, then red is 0.5 / 0.75 = 0.667 and green
  // 0.25 / 0.75 = 0.333. The other two pixels give 0 - 1 + 1 = 0 and 1 - 1 + 1 = 1.
  RealtimeIconMaker::ProcessPixels(ip, Engine::Color(0, 0, 0, 1), 0, 1);
  EXPECT_NEAR(ip.MainOrBlackColors[0].a, 0.75f, 1e-6f);
  EXPECT_NEAR(ip.MainOrBlackColors[0].r, 0.667f, 1e-3f);
  EXPECT_NEAR(ip.MainOrBlackColors[0].g, 0.333f, 1e-3f);
  EXPECT_EQ(ip.MainOrBlackColors[0].b, 0.0f);
  EXPECT_EQ(ip.MainOrBlackColors[1], Engine::Color(0, 0, 0, 0)) << "alpha exactly 0";
  EXPECT_EQ(ip.MainOrBlackColors[2], Engine::Color(1, 1, 1, 1)) << "opaque white stays";
}

TEST(IconPixelsTest, WithoutAWhiteRenderTheBackColourBecomesTransparent) {
  IconParameters ip;
  ip.Width = 2;
  ip.Height = 1;
  const Engine::Color back(0, 0.294f, 1, 1);
  // WhiteColors stays empty, which selects the comparison with the back colour. The second pixel
  // differs from it in red only.
  ip.MainOrBlackColors = {{0, 0.294f, 1, 0.2f}, {0.5f, 0.294f, 1, 1}};
  RealtimeIconMaker::ProcessPixels(ip, back, 0, 1);
  EXPECT_EQ(ip.MainOrBlackColors[0], Engine::Color(0, 0, 0, 0)) << "alpha is not compared";
  EXPECT_EQ(ip.MainOrBlackColors[1], Engine::Color(0.5f, 0.294f, 1, 1));
}

TEST(IconPixelsTest, RowBandsOnSeveralThreadsGiveTheSamePixelsAsOnePass) {
  using Bands = std::vector<std::pair<int, int>>;
  EXPECT_EQ(RealtimeIconMaker::RowBands(10, 4), (Bands{{0, 1}, {2, 3}, {4, 5}, {6, 9}}));
  EXPECT_EQ(RealtimeIconMaker::RowBands(3, 8), (Bands{{0, 0}, {1, 1}, {2, 2}}));
  EXPECT_TRUE(RealtimeIconMaker::RowBands(0, 4).empty());

  IconParameters one, several;
  one.Width = several.Width = 7;
  one.Height = several.Height = 10;
  // White is black plus 1 - v, so the recovered alpha is about v, from 0 at the first pixel to
  // 69/70 at the last; the first takes the zero-alpha branch.
  for (int i = 0; i < 70; ++i) {
    const float v = static_cast<float>(i) / 70.0f;
    one.MainOrBlackColors.emplace_back(v * 0.5f, v * 0.25f, v * 0.1f, 1);
    one.WhiteColors.emplace_back(v * 0.5f + (1 - v), v * 0.25f + (1 - v), v * 0.1f + (1 - v), 1);
  }
  several.MainOrBlackColors = one.MainOrBlackColors;
  several.WhiteColors = one.WhiteColors;
  RealtimeIconMaker::ProcessPixels(one, Engine::Color(), 0, 10);
  std::vector<std::thread> threads;
  for (const auto& band : RealtimeIconMaker::RowBands(10, 4)) {
    const auto first = band.first;
    const auto last = band.second;
    // Bands are inclusive, so the end row is last + 1: the last band, rows 6 to 9, covers elements
    // 42 to 69. The bounds are captured by value because they end with the loop step, while the
    // thread may still be running.
    threads.emplace_back([&several, first, last] { RealtimeIconMaker::ProcessPixels(several, Engine::Color(), first, last + 1); });
  }
  for (auto& t : threads) t.join();
  // Exact equality holds because a pixel is worked out from its own two colours alone.
  EXPECT_EQ(one.MainOrBlackColors, several.MainOrBlackColors);
}

TEST_F(RealtimeIconMakerTest, AnIconIsPosedAFrameLaterRenderedOnBlackAndWhiteAndDelivered) {
  Maker& maker = NewMaker();
  Handler h;
  h.calls = &calls;
  maker.Add(8, 4, &h);
  StepUntilIcons({&h});
  ASSERT_NE(h.icon, nullptr);
  // SetIcon comes last, since delivery waits for an Update after the pixel pass is finished.
  EXPECT_EQ(calls, (std::vector<std::string>{"CreateObject", "SetPose", "DestroyObject", "SetIcon"}));
  EXPECT_EQ(h.icon->width(), 8);
  EXPECT_EQ(h.icon->height(), 4);
  EXPECT_EQ(h.icon->GetPixel32(0, 0).a, 0) << "no object at the left edge";
  // 0.8, 0.4 and 0.2 times 255 are 204, 102 and 51.
  EXPECT_EQ(h.icon->GetPixel32(7, 0), Engine::Color32(204, 102, 51, 255)) << "the object alone at the right";
  EXPECT_NEAR(h.icon->GetPixel(4, 2).a, 4.0f / 7.0f, 0.01f);
  EXPECT_NEAR(h.icon->GetPixel(4, 2).r, 0.8f, 0.02f);
  EXPECT_EQ(maker.QueuedCount(), 0u);
  EXPECT_EQ(maker.ThreadCount(), 0);
  EXPECT_FALSE(maker.GetComponent<Engine::Camera>()->enabled());
}

TEST_F(RealtimeIconMakerTest, IconsMadeOnWorkersHaveTheSamePixelsAsOnTheMainThread) {
  std::vector<std::string> calls2;
  Maker& main = NewMaker(0);
  Handler a;
  a.calls = &calls;
  main.Add(16, &a);
  StepUntilIcons({&a});
  Maker& workers = NewMaker(3);
  Handler b, c;
  b.calls = c.calls = &calls2;
  c.accurate = false;
  workers.Add(16, &b);
  workers.Add(16, &c);
  StepUntilIcons({&b, &c});
  ASSERT_NE(a.icon, nullptr);
  ASSERT_NE(b.icon, nullptr);
  ASSERT_NE(c.icon, nullptr);
  // Handlers a and b both use the two renders; only the thread of the pixel pass differs.
  EXPECT_EQ(a.icon->GetPixels32(), b.icon->GetPixels32());
  EXPECT_EQ(c.icon->GetPixel32(0, 0).a, 0) << "the back colour, made transparent";
  EXPECT_EQ(c.icon->GetPixel32(15, 0).a, 255);
}

TEST_F(RealtimeIconMakerTest, AHandlerWithoutObjectGetsNoIconAndItsRequestIsRemoved) {
  Maker& maker = NewMaker();
  Handler h;
  h.calls = &calls;
  h.makesObject = false;
  maker.Add(&h);
  for (int i = 0; i < 6; ++i) Step();
  EXPECT_EQ(h.icon, nullptr);
  // With no target nothing is rendered, so the request finishes without colours and Execute skips
  // SetIcon. DestroyObject is still called.
  EXPECT_EQ(calls, (std::vector<std::string>{"CreateObject", "DestroyObject"}));
  EXPECT_EQ(maker.QueuedCount(), 0u);
}

TEST_F(RealtimeIconMakerTest, StartsAreSpacedByTwiceTheFrameRateShortfall) {
  // Four slots, so the delay alone holds back the second start.
  Maker& maker = NewMaker(4);
  maker.fps = 14;
  std::vector<Handler> handlers(2);
  std::vector<int> createdAt;
  int frame = 0;
  for (Handler& h : handlers) {
    h.calls = &calls;
    maker.Add(4, &h);
  }
  for (; frame < 40 && createdAt.size() < 2; ++frame) {
    const std::size_t before = calls.size();
    Step();
    for (std::size_t i = before; i < calls.size(); ++i)
      if (calls[i] == "CreateObject") createdAt.push_back(frame);
    if (createdAt.size() == 1 && frame == createdAt[0]) {
      // 2 * (20 - 14) = 12, read in the frame of the start, before it counts down.
      EXPECT_EQ(maker.FrameDelay(), 12);
    }
  }
  ASSERT_EQ(createdAt.size(), 2u);
  // The delay uses up twelve frames and the next one starts.
  EXPECT_EQ(createdAt[1] - createdAt[0], 13);

  // At the frame rate, starts follow in consecutive frames.
  calls.clear();
  Maker& fast = NewMaker(4);
  fast.fps = 20;
  std::vector<Handler> more(2);
  for (Handler& h : more) {
    h.calls = &calls;
    fast.Add(4, &h);
  }
  Step();
  Step();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "CreateObject"), 2);
  // The handlers are locals the makers do not own, so all four icons must arrive before they go
  // out of scope.
  StepUntilIcons({&handlers[0], &handlers[1], &more[0], &more[1]});
}

TEST_F(RealtimeIconMakerTest, TheScenesOtherLightsAreOffWhileRenderingAndComeBackAfter) {
  Maker& maker = NewMaker();
  auto rig = Engine::SceneObject::Create("Icon lights");
  rig->AddComponent<Engine::Light>();
  maker.Lighting = rig;
  auto sun = Engine::SceneObject::Create("Sun");
  auto& light = sun->AddComponent<Engine::Light>();
  // Both begin at the wrong value, so the test fails if the painter never runs.
  bool sunDuringRender = true, rigDuringRender = false;
  Engine::Camera::SetTargetPainter([&](Engine::Camera& camera, Engine::RenderTarget& target) {
    sunDuringRender = light.enabled();
    rigDuringRender = rig->ActiveInHierarchy();
    PaintObject(camera, target);
  });
  Handler h;
  h.calls = &calls;
  maker.Add(4, &h);
  StepUntilIcons({&h});
  EXPECT_FALSE(sunDuringRender);
  EXPECT_TRUE(rigDuringRender);
  EXPECT_TRUE(light.enabled());
  EXPECT_FALSE(rig->ActiveSelf());
}

TEST_F(RealtimeIconMakerTest, RemoveDropsTheFirstQueuedRequestOfAHandler) {
  Maker& maker = NewMaker();
  Handler h;
  h.calls = &calls;
  maker.Add(&h);
  maker.Add(&h);
  // No frame is stepped, so both requests are still waiting. This call takes one, the next takes
  // the other, and the third finds none and does nothing.
  maker.Remove(&h);
  EXPECT_EQ(maker.QueuedCount(), 1u);
  maker.Remove(&h);
  maker.Remove(&h);
  EXPECT_EQ(maker.QueuedCount(), 0u);
}

// Being a component as well, it lets the maker's InterfaceRef notice its destruction.
class HandlerComponent : public Engine::Component, public Handler {};

TEST_F(RealtimeIconMakerTest, AHandlerRemovedOrDestroyedMidRenderIsCalledNoMoreAndTheMakerGoesIdle) {
  enum class Gone { RemovedAndFreed, ComponentDestroyed };
  struct Case {
    // With MaxThread 0 the steps bring: 1 CreateObject, 2 SetPose, 3 the render on black, 4 the
    // render on white and DestroyObject, 5 SetIcon.
    int stepsBefore;
    Gone how;
    std::vector<std::string> calls;  // all the handler heard
  };
  const std::vector<std::string> made = {"CreateObject"};
  const std::vector<std::string> posed = {"CreateObject", "SetPose"};
  const std::vector<std::string> done = {"CreateObject", "SetPose", "DestroyObject"};
  const Case cases[] = {
      {1, Gone::RemovedAndFreed, made},        // before its pose
      {2, Gone::RemovedAndFreed, posed},       // before the render on black
      {3, Gone::RemovedAndFreed, posed},       // between the renders on black and on white
      {4, Gone::RemovedAndFreed, done},        // rendered, not yet delivered
      {1, Gone::ComponentDestroyed, made},
      {3, Gone::ComponentDestroyed, posed},
      {4, Gone::ComponentDestroyed, done},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "after " << c.stepsBefore << " steps, "
                                    << (c.how == Gone::RemovedAndFreed ? "removed and freed" : "its component destroyed"));
    calls.clear();
    Maker& maker = NewMaker();
    std::unique_ptr<Handler> freed;
    Handler* handler = nullptr;
    HandlerComponent* component = nullptr;
    if (c.how == Gone::RemovedAndFreed) {
      freed = std::make_unique<Handler>();
      handler = freed.get();
    } else {
      component = &Engine::SceneObject::Create("Slot")->AddComponent<HandlerComponent>();
      handler = component;
    }
    handler->calls = &calls;
    maker.Add(4, handler);
    for (int i = 0; i < c.stepsBefore; ++i) Step();
    // Copied now, because the handler that holds it may be freed below.
    Engine::Ref<Engine::SceneObject> sword = handler->object;
    if (c.how == Gone::RemovedAndFreed) {
      maker.Remove(handler);
      // Freed at once, so a later call would reach a dead object.
      freed.reset();
    } else {
      Engine::Destroy(*component);
    }
    for (int i = 0; i < 6; ++i) Step();
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(maker.QueuedCount(), 0u);
    EXPECT_EQ(maker.ThreadCount(), 0);
    EXPECT_FALSE(maker.IsRendering());
    EXPECT_FALSE(maker.GetComponent<Engine::Camera>()->enabled());
    if (sword) Engine::Destroy(*sword);  // the handler's to remove
    // A new maker is made for each case, so this one must not run on into the next.
    Engine::Destroy(maker.gameObject());
    Step();
  }
}

}  // namespace
}  // namespace Tarvo::Framework::Modules
