#include "effects/effects/RainScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/testing/TestClock.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiPasses.h"
#include "engine/gui/RecordingGuiBackend.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Texture.h"

namespace Tarvo::Framework::Effects {
namespace {

using Engine::Vector2;

// Draws one box after the drops: its matrix shows what they left behind.
class After : public Engine::Component {
  void OnGUI() override { Engine::GUI::GUI::Box(Engine::Rect(0, 0, 1, 1), Engine::GUI::GUIContent("after")); }
};

class RainScreenTest : public Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    Engine::GUI::GUI::ResetForTests();
    Engine::SetGuiPassDriver(&passes);
    Engine::UI::Screen::SetSize(1280, 720);
  }
  void TearDown() override {
    ClockTest::TearDown();
    Engine::SetGuiPassDriver(nullptr);
    Engine::GUI::GUI::ResetForTests();
    Engine::UI::Screen::SetSize(540, 960);
  }
  RainScreen& Make(Vector2 direction = {-1, -1}) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("drops");
    o.SetActive(false);
    auto& r = o.AddComponent<RainScreen>();
    r.RainTexture = texture;
    r.Direction = direction;
    o.SetActive(true);
    return r;
  }
  Engine::GUI::GuiPasses passes;
  Engine::GUI::RecordingGuiBackend gui{{1280, 720}};
  std::shared_ptr<Engine::UI::Texture2D> texture = std::make_shared<Engine::UI::Texture2D>(4, 4);
};

TEST_F(RainScreenTest, TilesTheScreenFromOneTileBeforeTheCorner) {
  RainScreen& r = Make();
  EXPECT_FALSE(r.useGUILayout) << "no layout passes";
  Step(0.0);
  EXPECT_FLOAT_EQ(r.Size(), 200);
  ASSERT_EQ(r.Points().size(), 54u) << "9 x 6 tiles";
  EXPECT_EQ(r.Points()[0], Vector2(-200, -200));
  EXPECT_EQ(r.Points()[1], Vector2(-200, 0)) << "tile (i, j) at i x rows + j";
  EXPECT_EQ(r.Points()[6], Vector2(0, -200));
  EXPECT_EQ(r.Points()[53], Vector2(1400, 800));
  ASSERT_EQ(gui.calls().size(), 54u);
  EXPECT_EQ(gui.calls()[0].rect, Engine::Rect(-300, -300, 200, 200)) << "a square centred on its point";
  EXPECT_EQ(gui.calls()[0].image, texture.get());

  struct Change {
    const char* what;
    int width, height;
    float partSize;
    float size;
    size_t tiles;
  };
  const Change changes[] = {
      {"a smaller screen", 640, 480, 0.2f, 112, 8 * 7},
      {"a larger PartSize", 640, 480, 0.5f, 280, 5 * 4},
      {"PartSize 0: the smallest tile", 640, 480, 0.0f, 11.2f, 60 * 45},
      {"a negative PartSize", 640, 480, -3.0f, 11.2f, 60 * 45},
  };
  for (const Change& c : changes) {
    Engine::UI::Screen::SetSize(c.width, c.height);
    r.PartSize = c.partSize;
    Step(0.1);
    EXPECT_NEAR(r.Size(), c.size, 1e-3f) << c.what;
    EXPECT_EQ(r.Points().size(), c.tiles) << c.what;
    EXPECT_EQ(r.Offsets().size(), c.tiles) << c.what;
  }
}

TEST_F(RainScreenTest, OffsetsWrapByOneTileInEveryDirection) {
  struct Row {
    Vector2 direction;
    Vector2 after;  // five steps of 50 pixels on 200-pixel tiles
  };
  const Row rows[] = {
      {{-1, -1}, {150, 50}},  // left, and down the screen (GUI y grows)
      {{1, 1}, {50, 150}},
      {{1, -1}, {50, 50}},
      {{-1, 1}, {150, 150}},
  };
  for (const Row& row : rows) {
    RainScreen& r = Make(row.direction);
    for (int i = 0; i < 5; ++i) Step(0.5);
    ASSERT_FALSE(r.Offsets().empty());
    EXPECT_EQ(r.Offsets()[0], row.after) << row.direction.x << ", " << row.direction.y;
    EXPECT_EQ(r.Offsets().back(), row.after);
    Engine::Destroy(r.gameObject());
    Step(0.0);
  }
}

TEST_F(RainScreenTest, EachTileTurnsAboutItsCentreAndTheMatrixIsRestored) {
  RainScreen& r = Make();
  r.UseRotation = true;
  r.Rotation = 30;
  Engine::SceneObject::Create("after")->AddComponent<After>();
  Step(0.0);
  ASSERT_EQ(gui.calls().size(), 55u);
  for (size_t i : {size_t{0}, size_t{17}, size_t{53}}) {
    const Engine::Vector2 c = r.Points()[i];
    const Engine::Matrix4x4 expected = Engine::Matrix4x4::Translate(Engine::Vector3(c.x, c.y, 0)) *
                                       Engine::Matrix4x4::Rotate(Engine::Quaternion::Euler(0, 0, 30)) *
                                       Engine::Matrix4x4::Translate(Engine::Vector3(-c.x, -c.y, 0));
    const Engine::Vector3 probe(c.x + 10, c.y, 0);
    const Engine::Vector3 got = gui.calls()[i].matrix.MultiplyPoint3x4(probe), want = expected.MultiplyPoint3x4(probe);
    EXPECT_NEAR(got.x, want.x, 1e-3f) << i;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << i;
    const Engine::Vector3 centre = gui.calls()[i].matrix.MultiplyPoint3x4(Engine::Vector3(c.x, c.y, 0));
    EXPECT_NEAR(centre.x, c.x, 1e-3f) << "the centre stays";
  }
  EXPECT_EQ(gui.calls().back().matrix, Engine::Matrix4x4::identity) << "restored for what draws next";
}

}  // namespace
}  // namespace Tarvo::Framework::Effects
