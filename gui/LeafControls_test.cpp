// The leaf controls: box, label, buttons, images, text entry, toggles, slider and
// the outlined label, on the recording GUI backend.
#include "gui/LeafControls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/animation/Fading.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/GUI.h"
#include "engine/ui/Texture.h"
#include "gui/ImageControls.h"
#include "gui/Slider.h"
#include "gui/StrokeLable.h"
#include "gui/TextControls.h"
#include "gui/ToggleButton.h"
#include "gui/testing/GuiTestSupport.h"
#include "text/PersianCharacterMap.h"
#include "text/PersianTextFieldConverter.h"

namespace Tarvo::Framework::GUI {
namespace {

using Engine::Rect;
using Testing::Log;
namespace G = Engine::GUI;

class LeafTest : public Testing::TreeFixture {
 protected:
  template <class T>
  std::shared_ptr<T> Add(Rect position) {
    if (!root) root = Root();
    auto c = std::make_shared<T>();
    c->SetPosition(position);
    root->Controls().Add(c);
    return c;
  }
  std::shared_ptr<CanvasPanel> root;
};

UICommand Key(KeyCommand key) {
  UICommand c;
  c.Key = key;
  return c;
}

// ---- text entry ----

// Upper-cases ASCII letters, as a stand-in for a shaping converter.
class Upper : public Text::ITextConverter {
 public:
  std::string Convert(std::string_view s) override {
    ++calls;
    std::string out(s);
    for (char& c : out)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
  }
  int calls = 0;
};

TEST_F(LeafTest, ATextFieldStoresTheConvertersTextInEveryPass) {
  auto field = Add<TextField>({0, 0, 200, 20});
  int changes = 0;
  field->TextChanged.Add([&](BaseControl*, const Engine::EventArgs&) { ++changes; });
  field->SetText("abc");
  auto upper = std::make_shared<Upper>();
  field->Converter = upper;
  Step();
  EXPECT_EQ(field->Text(), "ABC") << "the engine gave the text back unchanged; the converter's form is stored";
  EXPECT_EQ(changes, 2);
  Step();
  EXPECT_EQ(changes, 2);
  EXPECT_GT(upper->calls, 2) << "converted in every pass";

  // A Persian text under the typed-input converter settles after the first pass.
  field->Converter = std::make_shared<Text::PersianTextFieldConverter>(std::make_shared<Text::PersianCharacterMap>(false), 0);
  field->SetText("\u0633\u0644\u0627\u0645");
  Step();
  const std::string settled = field->Text();
  EXPECT_NE(settled, "\u0633\u0644\u0627\u0645") << "shaped";
  changes = 0;
  StepFrames(5);
  EXPECT_EQ(field->Text(), settled);
  EXPECT_EQ(changes, 0);
}

TEST_F(LeafTest, TextSettersTakeNoneAsEmptyAndNotifyOnlyOnChange) {
  TextField field;
  TextArea area;
  PasswordField password;
  Log log;
  field.TextChanged.Add([&](BaseControl*, const Engine::EventArgs&) { log.push_back("field"); });
  area.TextChanged.Add([&](BaseControl*, const Engine::EventArgs&) { log.push_back("area"); });
  password.PasswordChanged.Add([&](BaseControl*, const Engine::EventArgs&) { log.push_back("password"); });
  field.SetText(std::nullopt);
  area.SetText(std::nullopt);
  password.SetPassword(std::nullopt);
  EXPECT_TRUE(log.empty());
  field.SetText("a");
  area.SetText("a");
  password.SetPassword("a");
  field.SetText(std::nullopt);
  area.SetText(std::nullopt);
  password.SetPassword(std::nullopt);
  EXPECT_EQ(log, (Log{"field", "area", "password", "field", "area", "password"}));
  EXPECT_EQ(field.Text(), "");
  EXPECT_EQ(password.MaskChar, U'\u2022');
}

TEST_F(LeafTest, MaxLengthOfZeroOrLessIsUnlimited) {
  const struct {
    int maxLength;
    std::string typed, stored;
  } cases[] = {{0, "abc", "abc"}, {-4, "abc", "abc"}, {1, "abc", "a"}, {2, "\u0633\u0644\u0627", "\u0633\u0644"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxLength);
    root.reset();
    auto field = Add<PasswordField>({0, 0, 200, 20});
    field->SetMaxLength(c.maxLength);
    gui.Click({10, 10});
    Step();
    gui.Type(c.typed);
    Step();
    EXPECT_EQ(field->Password(), c.stored);
    const G::RecordedCall* drawn = nullptr;
    for (const auto& call : gui.calls())
      if (call.kind == G::ControlKind::PasswordField) drawn = &call;
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->text.find("a"), std::string::npos) << "shown masked: " << drawn->text;
  }
}

// ---- buttons ----

TEST_F(LeafTest, ButtonClicksOnReleaseAndOnEnter) {
  auto button = Add<Button>({0, 0, 100, 20});
  int clicks = 0;
  button->Click.Add([&](BaseControl*, const Engine::EventArgs&) { ++clicks; });
  gui.Press({10, 10});
  Step();
  EXPECT_EQ(clicks, 0);
  gui.Release({10, 10});
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(button->HandleCommand(Key(KeyCommand::Enter)));
  EXPECT_FALSE(button->HandleCommand(Key(KeyCommand::Left)));
  EXPECT_EQ(clicks, 2);
}

// Also away from the screen's corner, where the repaint must know the pointer's place.
TEST_F(LeafTest, RepeatButtonDownOnceRepeatWhileHeldUpOnRelease) {
  for (const Engine::Vector2 at : {Engine::Vector2(0, 0), Engine::Vector2(200, 150)}) {
    SCOPED_TRACE(at.x);
    if (root) root->Controls().Clear();
    auto button = Add<RepeatButton>({at.x, at.y, 100, 20});
    Log log;
    button->Down.Add([&](BaseControl*, const Engine::EventArgs&) { log.push_back("Down"); });
    button->Repeat.Add([&](BaseControl*, const Engine::EventArgs&) { log.push_back("Repeat"); });
    button->Up.Add([&](BaseControl*, const Engine::EventArgs&) { log.push_back("Up"); });
    const Engine::Vector2 p = at + Engine::Vector2(10, 10);
    gui.Press(p);
    Step();
    EXPECT_EQ(log, (Log{"Down", "Repeat", "Repeat"})) << "the press, then the repaint";
    log.clear();
    gui.DragTo(p + Engine::Vector2(2, 2));
    Step();
    Step();
    EXPECT_EQ(log, (Log{"Repeat", "Repeat"})) << "once per repaint while held; moves and layouts release nothing";
    log.clear();
    gui.Release(p + Engine::Vector2(2, 2));
    Step();
    EXPECT_EQ(log, (Log{"Up"}));
    log.clear();

    EXPECT_TRUE(button->HandleCommand(Key(KeyCommand::Enter)));
    EXPECT_TRUE(button->HandleCommand(Key(KeyCommand::Enter)));
    EXPECT_TRUE(button->HandleCommand(Key(KeyCommand::Left)));
    EXPECT_FALSE(button->HandleCommand(Key(KeyCommand::Left)));
    EXPECT_EQ(log, (Log{"Down", "Repeat", "Repeat", "Up"}));
  }
}

// ---- toggles ----

TEST_F(LeafTest, AGroupKeepsOneMemberChecked) {
  auto group = std::make_shared<ToggleButtonGroup>();
  ToggleButton a, b;
  Log log;
  for (auto* t : {&a, &b}) {
    const std::string n = t == &a ? "a." : "b.";
    t->Checked.Add([&log, n](BaseControl*, const Engine::EventArgs&) { log.push_back(n + "Checked"); });
    t->Unchecked.Add([&log, n](BaseControl*, const Engine::EventArgs&) { log.push_back(n + "Unchecked"); });
    t->Changed.Add([&log, n](BaseControl*, const Engine::EventArgs&) { log.push_back(n + "Changed"); });
  }
  // Joined after the recorders subscribed, so they hear each notice before the group.
  a.SetGroup(group);
  b.SetGroup(group);
  a.SetGroup(group);
  EXPECT_EQ(group->Count(), 2);
  a.SetIsChecked(true);
  b.SetIsChecked(true);
  EXPECT_FALSE(a.IsChecked());
  EXPECT_EQ(log, (Log{"a.Checked", "a.Changed", "b.Checked", "a.Unchecked", "a.Changed", "b.Changed"}));
  log.clear();
  EXPECT_TRUE(b.HandleCommand(Key(KeyCommand::Enter)));
  EXPECT_TRUE(b.IsChecked()) << "only checking another member moves the check";
  EXPECT_EQ(log, (Log{"b.Unchecked", "b.Checked", "b.Changed", "b.Changed"}));
  EXPECT_FALSE(b.HandleCommand(Key(KeyCommand::Left)));

  group->ForceChecked = false;
  b.SetIsChecked(false);
  EXPECT_FALSE(a.IsChecked() || b.IsChecked()) << "without ForceChecked a member may be left unchecked";
  EXPECT_TRUE(group->Remove(&a));
  EXPECT_FALSE(group->Remove(&a));
}

TEST_F(LeafTest, AToggleFlipsOnAClick) {
  auto toggle = Add<ToggleButton>({0, 0, 100, 20});
  int changes = 0;
  toggle->Changed.Add([&](BaseControl*, const Engine::EventArgs&) { ++changes; });
  gui.Click({10, 10});
  Step();
  EXPECT_TRUE(toggle->IsChecked());
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(gui.calls().back().on);
}

// ---- slider ----

TEST_F(LeafTest, SliderKeysStepUnclampedAndTheLimitsPushEachOther) {
  const struct {
    Orientation orientation;
    KeyCommand key;
    bool handled;
    float value;
  } cases[] = {
      {Orientation::Horizontal, KeyCommand::Left, true, -1},  {Orientation::Horizontal, KeyCommand::Right, true, 1},
      {Orientation::Horizontal, KeyCommand::Up, false, 0},    {Orientation::Vertical, KeyCommand::Up, true, -1},
      {Orientation::Vertical, KeyCommand::Down, true, 1},     {Orientation::Vertical, KeyCommand::Left, false, 0},
      {Orientation::Horizontal, KeyCommand::Home, true, 10},  {Orientation::Vertical, KeyCommand::End, true, 100},
      {Orientation::Horizontal, KeyCommand::Enter, false, 0},
  };
  for (const auto& c : cases) {
    Slider s;
    s.Orientation = c.orientation;
    s.SetValue(0);
    s.SetMinValue(10);
    int changes = 0;
    s.ValueChanged.Add([&](BaseControl*, const Engine::EventArgs&) { ++changes; });
    EXPECT_EQ(s.HandleCommand(Key(c.key)), c.handled) << static_cast<int>(c.key);
    EXPECT_EQ(s.Value(), c.value) << static_cast<int>(c.key);
    EXPECT_EQ(changes, c.value != 0 ? 1 : 0);
  }
  Slider s;
  s.SetMinValue(150);
  EXPECT_EQ(s.MaxValue(), 150.0f);
  s.SetMaxValue(20);
  EXPECT_EQ(s.MinValue(), 20.0f);
  EXPECT_EQ(s.Value(), 50.0f) << "the limits leave the value alone";
}

TEST_F(LeafTest, ASliderNarrowedToItsCentreDrawsThereAndTakesTheDraggedValue) {
  auto s = Add<Slider>({0, 0, 200, 30});
  s->DrawCenter = 10;
  Step();
  const G::RecordedCall* track = nullptr;
  for (const auto& c : gui.calls())
    if (c.kind == G::ControlKind::HorizontalSlider) track = &c;
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->rect, Rect(0, 10, 200, 10));
  int changes = 0;
  s->ValueChanged.Add([&](BaseControl*, const Engine::EventArgs&) { ++changes; });
  gui.Press({190, 15});
  gui.Release({190, 15});
  Step();
  EXPECT_GT(s->Value(), 80.0f);
  EXPECT_EQ(changes, 1);
}

// ---- images ----

TEST_F(LeafTest, AWrapImageTilesItsTextureAndCutsTheLastTiles) {
  auto texture = std::make_shared<Engine::UI::Texture2D>(64, 64);
  auto wrap = Add<WrapImage>({0, 0, 100, 50});
  wrap->Texture = texture;
  Step();
  std::vector<std::pair<Rect, Rect>> tiles;
  for (const auto& c : gui.calls())
    if (c.kind == G::ControlKind::Texture) tiles.emplace_back(c.rect, c.texCoords);
  const float h = 50.0f / 64.0f;
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[0].first, Rect(0, 0, 64, 50));
  EXPECT_EQ(tiles[0].second, Rect(0, 1 - h, 1, h));
  EXPECT_EQ(tiles[1].first, Rect(64, 0, 36, 50));
  EXPECT_EQ(tiles[1].second, Rect(0, 1 - h, 0.5625f, h));

  // A tile under a pixel would never end the loop: it draws nothing.
  wrap->WrapU = false;
  wrap->SetPosition({0, 0, 0.5f, 50});
  Step();
  for (const auto& c : gui.calls()) EXPECT_NE(c.kind, G::ControlKind::Texture);
}

// Draws a box after the images, to show the GUI colour they leave behind.
class ColourProbe : public Control {
 protected:
  void Render() override { G::GUI::Box(RenderArea(), "probe"); }
};

TEST_F(LeafTest, ImagesTintAndGiveTheColourBack) {
  auto empty = Add<Image>({0, 0, 10, 10});
  auto image = Add<Image>({0, 0, 10, 10});
  auto part = Add<ImageWithTexCoords>({20, 0, 10, 10});
  Add<ColourProbe>({0, 20, 10, 10});
  auto texture = std::make_shared<Engine::UI::Texture2D>(4, 4);
  image->SetTexture(texture);
  image->SetTintColor({1, 0, 0, 0.8f});
  part->SetTexture(texture);
  part->TextureCoordinate = {0.5f, 0.5f, 0.5f, 0.5f};
  auto& fading = Engine::SceneObject::Create("fader")->AddComponent<Fading>();
  fading.SetAlpha(0.25f);
  part->AlphaFading = Engine::Ref<Fading>(fading);
  Step();
  std::vector<const G::RecordedCall*> textures;
  for (const auto& c : gui.calls())
    if (c.kind == G::ControlKind::Texture) textures.push_back(&c);
  ASSERT_EQ(textures.size(), 2u) << "the image without texture draws nothing";
  EXPECT_EQ(textures[0]->color, Engine::Color(1, 0, 0, 0.8f));
  EXPECT_EQ(textures[1]->color, Engine::Color(1, 1, 1, 0.25f)) << "the fader's alpha replaces the tint's";
  EXPECT_EQ(textures[1]->texCoords, Rect(0.5f, 0.5f, 0.5f, 0.5f));
  const G::RecordedCall* probe = gui.Find("probe");
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->backgroundColor, Engine::Color(1, 1, 1, 1));
  (void)empty;
}

// ---- outlined label ----

// Records each label's rect, text colour and font size.
class StyleProbe final : public G::GuiBackend {
 public:
  void Draw(const G::DrawCall& c) override {
    if (c.kind == G::ControlKind::Label) labels.push_back({c.rect, c.style->normal.textColor, c.style->fontSize});
  }
  std::span<const G::Event> Events() override { return {}; }
  Engine::Vector2 ScreenSize() const override { return {400, 300}; }
  struct Drawn {
    Rect rect;
    Engine::Color color;
    int fontSize;
  };
  std::vector<Drawn> labels;
};

TEST_F(LeafTest, AStrokeLableDrawsFourShiftedCopiesThenItself) {
  auto label = Add<StrokeLable>({0, 0, 100, 20});
  label->SetPosition({10, 10, 100, 20});
  label->SetText("outlined");
  label->StrokeColor = {0, 0, 1, 1};
  label->StrokeThickness = Thickness(1, 2, 3, 4);
  label->StrokeFont = 2;
  auto style = std::make_shared<G::GUIStyle>("title");
  style->fontSize = 18;
  style->normal.textColor = {1, 1, 1, 1};
  label->SetStyle(style);
  StyleProbe probe;
  G::GuiBackend::SetCurrent(&probe);
  Step();
  G::GuiBackend::SetCurrent(&gui);
  ASSERT_EQ(probe.labels.size(), 5u);
  const Rect expected[] = {{9, 10, 100, 20}, {10, 8, 100, 20}, {13, 10, 100, 20}, {10, 14, 100, 20}, {10, 10, 100, 20}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(probe.labels[i].rect, expected[i]) << i << ": left, up, right, down";
    EXPECT_EQ(probe.labels[i].color, Engine::Color(0, 0, 1, 1));
    EXPECT_EQ(probe.labels[i].fontSize, 20);
  }
  EXPECT_EQ(probe.labels[4].rect, expected[4]);
  EXPECT_EQ(probe.labels[4].color, Engine::Color(1, 1, 1, 1)) << "the label itself in its own style";
  EXPECT_EQ(probe.labels[4].fontSize, 18);
}

}  // namespace
}  // namespace Tarvo::Framework::GUI
