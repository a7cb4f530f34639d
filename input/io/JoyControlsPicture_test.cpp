// The on-screen controls drawn in a window without a display: a stick held up and
// right with its knob moved by a small demo component, two buttons (one held and
// tinted), and then the layout editor's box around the selected control. Kept as
// goldens (WG_UPDATE_GOLDEN=1 writes them anew).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "base/testing/TestClock.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiPasses.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/Texture.h"
#include "engine/testing/UiTestSupport.h"
#include "input/io/InputManager.h"
#include "input/io/JoyControls.h"
#include "input/io/JoyElementResizer.h"
#include "engine/testing/GoldenImage.h"

namespace Tarvo::Framework::IO {
namespace {

using Engine::Color;
using Engine::UI::RectTransform;

// Moves the knob by the stick's offset, as a game's stick would.
class KnobFollower : public Engine::Component {
 public:
  // Both pointers are filled in after AddComponent, so LateUpdate has to cope with null until
  // then.
  JoyStick* stick = nullptr;
  RectTransform* knob = nullptr;

 protected:
  void LateUpdate() override {
    // Delta is in pixels and clamped to the stick's radius, so the knob's centre moves at most
    // that far along each axis.
    if (stick != nullptr && knob != nullptr) knob->SetAnchoredPosition(stick->Delta());
  }
};

// Tints a button's image while it is held.
class HeldTint : public Engine::Component {
 public:
  JoyButton* button = nullptr;
  Engine::UI::Image* image = nullptr;

 protected:
  void LateUpdate() override {
    if (button != nullptr && image != nullptr) {
      // IsDown lasts as long as the finger is held, while IsPressed would be gone again by the
      // frame that is drawn. The second colour is the one the button was created with.
      image->SetColor(button->IsDown() ? Color(0.95f, 0.35f, 0.2f, 1) : Color(0.25f, 0.45f, 0.9f, 1));
    }
  }
};

// The environment variable replaces the whole default folder, which is glued together at compile
// time from string literals.
std::string TestData(const std::string& name) {
  const char* dir = std::getenv("WG_TESTDATA");
  return std::string(dir != nullptr ? dir : WG_SOURCE_DIR "/input/testdata") + "/" + name;
}

// Saves the shot and compares it with its golden.
void Compare(Engine::SdlBackend& backend, const std::string& name) {
  const std::string out = ::testing::TempDir() + "/" + name;
  // A failed assertion leaves only this helper; the calling test goes on.
  ASSERT_TRUE(backend.SaveScreenshot(out));
  EXPECT_TRUE(Engine::Testing::MatchesGolden(out, TestData(name)));
}

// Anchors in the parent's lower left corner make x and y the centre of the box in canvas pixels:
// the stick at (80, 80) with size 100 covers (30, 30) to (130, 130).
RectTransform& Box(const std::string& name, Engine::SceneObject& parent, float x, float y, float size, const Color& c) {
  RectTransform& rt = Engine::UI::Testing::NewElement(name, &parent);
  rt.SetAnchorMin({0, 0});
  rt.SetAnchorMax({0, 0});
  rt.SetSizeDelta({size, size});
  rt.SetAnchoredPosition({x, y});
  rt.gameObject().AddComponent<Engine::UI::Image>().SetColor(c);
  return rt;
}

TEST(JoyControlsPicture, AStickHeldUpAndRightTwoButtonsAndTheEditorsBox) {
  // The scene, the input and the GUI keep global state, so it is reset before the test and again
  // at its end.
  Engine::UI::Testing::ResetAll();
  Engine::Input::Reset();
  Engine::GUI::GuiPasses passes;
  Engine::SetGuiPassDriver(&passes);
  Engine::GUI::GUI::ResetForTests();
  Engine::SdlOptions options;
  options.offscreen = true;
  // The coordinates below are laid out for this size, and the pictures must have the same size as
  // their goldens.
  options.width = 320;
  options.height = 240;
  options.audio = false;
  auto backend = Engine::SdlBackend::Create(options);
  ASSERT_NE(backend, nullptr);
  Engine::SetBackend(backend.get());
  {
    Engine::SceneObject& io = *Engine::SceneObject::Create("input");
    io.AddComponent<InputManager>().MaxTouchesToProcess = 3;
    Engine::UI::Canvas& canvas = Engine::UI::Testing::NewCanvas();
    Engine::SceneObject& root = canvas.gameObject();
    // At 400 wide around (160, 120) it reaches past all four edges of the 320 by 240 picture.
    Box("background", root, 160, 120, 400, Color(0.1f, 0.12f, 0.16f, 1));

    RectTransform& base = Box("stick", root, 80, 80, 100, Color(0.4f, 0.42f, 0.46f, 1));
    // A child of the stick's base, so its anchored position is an offset within the stick.
    RectTransform& knob = Engine::UI::Testing::NewElement("knob", &base.gameObject());
    knob.SetSizeDelta({40, 40});
    knob.gameObject().AddComponent<Engine::UI::Image>().SetColor(Color(0.9f, 0.9f, 0.9f, 1));
    auto& stick = base.gameObject().AddComponent<JoyStick>();
    stick.Transform = Engine::Ref<RectTransform>(base);
    auto& follower = base.gameObject().AddComponent<KnobFollower>();
    follower.stick = &stick;
    follower.knob = &knob;

    JoyButton* buttons[2] = {};
    for (int i = 0; i < 2; ++i) {
      // The centres 200 and 270 with size 60 cover x from 170 to 230 and from 240 to 300, so the
      // finger at (270, 80) meets the second button only.
      RectTransform& b = Box("button" + std::to_string(i), root, 200.0f + 70.0f * static_cast<float>(i), 80, 60,
                             Color(0.25f, 0.45f, 0.9f, 1));
      buttons[i] = &b.gameObject().AddComponent<JoyButton>();
      buttons[i]->Transform = Engine::Ref<RectTransform>(b);
      auto& tint = b.gameObject().AddComponent<HeldTint>();
      tint.button = buttons[i];
      tint.image = b.gameObject().GetComponent<Engine::UI::Image>();
    }
    auto frame = [] {
      Engine::Frame();
      Engine::Input::EndFrame();
    };
    // The controls start with the default Position (400, 400, 40, 40) and must take over their
    // layout rectangles before a finger lands. The stick does so only at the end of its Update.
    frame();
    frame();
    EXPECT_EQ(stick.Position, Engine::Rect(30, 30, 100, 100)) << "the stick's rectangle follows its layout element";
    // The stick's exact centre, so the landing itself gives no offset.
    Engine::Input::TouchDown(0, {80, 80});
    Engine::Input::TouchDown(1, {270, 80});
    frame();
    // 30 right and 25 up of the centre (80, 80); divided by the radius 50 this gives the axes 0.6
    // and 0.5.
    Engine::Input::TouchMove(0, {110, 105});
    frame();
    // The finger rests in this frame. The axes stay, because a stick that is not Free measures
    // from its centre each time.
    frame();
    EXPECT_NEAR(stick.HorizontalAxis(), 0.6f, 1e-4f);
    EXPECT_NEAR(stick.VerticalAxis(), 0.5f, 1e-4f);
    EXPECT_TRUE(buttons[1]->IsDown());
    EXPECT_FALSE(buttons[0]->IsDown());
    Compare(*backend, "joy_controls.png");

    // The layout editor: the controls off, a box around the selected stick.
    Engine::Input::TouchUp(0, {110, 105});
    Engine::Input::TouchUp(1, {270, 80});
    // Lets the controls release their fingers while they are still enabled, so the second picture
    // shows a centred knob and no tint.
    frame();
    Engine::SceneObject& editor = *Engine::SceneObject::Create("editor");
    // Kept inactive until its list and style are set, since the resizer reads Elements when it
    // becomes active.
    editor.SetActive(false);
    auto& resizer = editor.AddComponent<JoyElementResizer>();
    resizer.Elements = std::vector<Engine::Ref<JoyElement>>{Engine::Ref<JoyElement>(stick), Engine::Ref<JoyElement>(*buttons[0]),
                                                           Engine::Ref<JoyElement>(*buttons[1])};
    auto frameTexture = std::make_shared<Engine::UI::Texture2D>(1, 1);
    frameTexture->SetPixel(0, 0, Color(1, 0.85f, 0.2f, 0.45f));  // a see-through highlight
    frameTexture->Apply();
    resizer.BorderStyle.normal.background = frameTexture;
    editor.SetActive(true);
    frame();
    frame();
    // The first entry of Elements is selected without a tap.
    EXPECT_EQ(resizer.SelectedElement(), &stick);
    EXPECT_FALSE(stick.enabled());
    Compare(*backend, "joy_resizer.png");
  }
  // The engine holds a plain pointer to the backend, so it is taken away before the backend is
  // destroyed.
  Engine::SetBackend(nullptr);
  backend.reset();
  Engine::GUI::GUI::ResetForTests();
  Engine::UI::Testing::ResetAll();
  Engine::Input::Reset();
}

}  // namespace
}  // namespace Tarvo::Framework::IO
