/*
 * Checks the UI widgets against live scene objects: colour followers, toggles, option box, tabs,
 * click guard, batch modifiers, navigation colours and the colour bank. The usual path is to build
 * an inactive element, add components and set their fields, activate it, then advance time with
 * Step and read back colours, active flags or selection. Checks placed straight after a call, with
 * no Step between, also pin that the widget reacts at once and not on the next frame. The colour
 * bank is reached through a static accessor, so it is shared between tests and has to be reset
 * around them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/audio/SoundManager.h"
#include "core/testing/SoundTestSupport.h"
#include "engine/core/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/pages/Navigation.h"
#include "ui/widgets/BatchModifiers.h"
#include "ui/widgets/ColorBank.h"
#include "ui/widgets/InteractableFollowers.h"
#include "ui/widgets/OptionBox.h"
#include "ui/widgets/SingleClick.h"
#include "ui/widgets/Tabs.h"
#include "ui/widgets/ToggleFollowers.h"

namespace Tarvo::Framework::UI {
namespace {

class WidgetsTest : public Framework::Testing::SoundFixture {
 protected:
  // The bank is static and outlives the fixture, so it is reset after every test; otherwise a bank
  // loaded by one test could colour the widgets of the next.
  void TearDown() override {
    ColorBank::ResetForTests();
    SoundFixture::TearDown();
  }
  // An inactive UI element: add components, then activate.
  static Engine::SceneObject& Element(const std::string& name, Engine::SceneObject* parent = nullptr) {
    auto o = Engine::SceneObject::Create(name, parent);
    // Being inactive leaves time to fill in the fields, so that the startup code run by activation
    // already sees targets, links and colours.
    o->SetActive(false);
    o->AddComponent<Engine::UI::RectTransform>();
    return *o;
  }
};

TEST_F(WidgetsTest, FollowersApplyOnlyWhenTheWatchedFlagChanges) {
  Engine::SceneObject& o = Element("Button");
  auto& image = o.AddComponent<Engine::UI::Image>();
  auto& button = o.AddComponent<Engine::UI::Button>();
  auto& follower = o.AddComponent<ButtonColor>();
  follower.Button = &button;
  o.SetActive(true);
  // No Step has run yet, so the colour must come from activation itself.
  EXPECT_EQ(image.color(), follower.Enable);
  // Blue acts as a marker: if the follower wrote its colour every frame, the Step below would
  // overwrite it.
  image.SetColor(Engine::Color(0, 0, 1, 1));  // someone else's colour
  Step();
  EXPECT_EQ(image.color(), Engine::Color(0, 0, 1, 1)) << "no change of the flag: nothing applied";
  button.SetInteractable(false);
  Step();
  EXPECT_EQ(image.color(), follower.Disable);

  Engine::SceneObject& lone = Element("Lone");
  auto& loneImage = lone.AddComponent<Engine::UI::Image>();
  auto& interactive = lone.AddComponent<InteractiveColor>();
  lone.SetActive(true);
  EXPECT_EQ(loneImage.color(), interactive.Deactive) << "without a link: Deactive";
}

TEST_F(WidgetsTest, AFreshToggleColorBlendsFromTransparentBlack) {
  Engine::SceneObject& o = Element("Toggle");
  auto& image = o.AddComponent<Engine::UI::Image>();
  // The toggle is on before activation and sends no notice, so the follower has to find the state
  // by reading it.
  o.AddComponent<Engine::UI::Toggle>().SetIsOnWithoutNotify(true);
  auto& tc = o.AddComponent<ToggleColor>();
  tc.Target = &image;
  tc.On = Engine::Color(1, 1, 1, 1);
  // With one second of blend, the half-second step below lands on the midpoint: 0 + 0.5 * (1 - 0)
  // = 0.5 for red and alpha alike. A blend starting from opaque white would leave both at 1.
  tc.BlendTime = 1;
  o.SetActive(true);
  Step();  // the first step finds the state and starts the blend
  EXPECT_EQ(tc.State(), ToggleColor::ToggleState::Checked);
  Step(0.5);
  const Engine::Color half = image.color();
  EXPECT_NEAR(half.r, 0.5f, 0.05f);
  EXPECT_NEAR(half.a, 0.5f, 0.05f) << "from (0, 0, 0, 0)";
}

TEST_F(WidgetsTest, OptionBoxStepsWrapsAndRefusesBadOptions) {
  Engine::SceneObject& o = Element("Box");
  auto& label = Element("Label", &o).AddComponent<Engine::UI::Text>();
  label.gameObject().SetActive(true);
  auto& box = o.AddComponent<OptionBox>();
  box.OptionLabel = &label;
  int changes = 0;
  box.SelectionChanged.Add([&](Engine::Object*, const Engine::EventArgs&) { ++changes; });
  box.Options = {"only"};
  box.Loop = true;
  o.SetActive(true);
  Step();
  EXPECT_EQ(label.text(), "only");
  // With a single option, a wrap from 0 leads back to 0. The index does not change, so
  // SelectionChanged must stay silent.
  box.Left();
  box.Right();
  EXPECT_EQ(box.SelectedIndex(), 0);
  EXPECT_EQ(changes, 0) << "one option with Loop: no move, no event";

  // The options are swapped while index 0 stays selected, so Left steps below zero and wraps to
  // index 2, and Right then wraps from 2 back to 0.
  box.Options = {"a", "b", "c"};
  box.Left();
  EXPECT_EQ(box.SelectedIndex(), 2) << "wraps to the last";
  box.Right();
  EXPECT_EQ(box.SelectedIndex(), 0);
  // Every negative index is expected to collapse to -1, the value for nothing selected, which
  // empties the label.
  box.SetSelectedIndex(-5);
  EXPECT_EQ(box.SelectedIndex(), -1);
  EXPECT_EQ(label.text(), "");
  box.SetSelectedIndex(7);
  EXPECT_EQ(box.SelectedIndex(), 7) << "no upper bound";
  EXPECT_EQ(label.text(), "");
  EXPECT_EQ(box.SelectedOption(), std::nullopt);
  // One event per real move: 0 to 2, 2 to 0, 0 to -1 and -1 to 7. The earlier single-option calls
  // added none.
  EXPECT_EQ(changes, 4);
  box.SetSelectedOption("b");
  EXPECT_EQ(label.text(), "b");
  try {
    box.SetSelectedOption(std::nullopt);
    // Reached only if the call did not throw, so a silently accepted null option fails the test.
    ADD_FAILURE();
  } catch (const Engine::ArgumentNullException& e) {
    EXPECT_STREQ(e.what(), "Invalid option. SelectedOption can not be null");
  }
  try {
    box.SetSelectedOption("z");
    ADD_FAILURE();
  } catch (const Engine::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Invalid option. Option does not exist");
  }
}

TEST_F(WidgetsTest, TabsMatchButtonsByIndexAndPlayOneSoundPerTenthOfASecond) {
  NewRoot();
  Engine::SceneObject& soundObject = NewObject("Sounds");
  // The clip is listed under the same name the buttons carry in SoundName, so that a selection
  // finds something to play.
  soundObject.AddComponent<Audio::SoundManager>().Clips = {{"Tab", Clip("Tab")}};
  soundObject.SetActive(true);

  Engine::SceneObject& panelObject = Element("Panel");
  auto& panel = panelObject.AddComponent<TabPanel>();
  struct Look {
    Engine::SceneObject *selected, *deselected, *disabled;
  };
  std::vector<TabButton*> buttons;
  std::vector<Look> looks;
  // Three tabs are made below, but indices stop at 1, so tab 2 has no button: buttons pair with
  // tabs by TabIndex and not by their position.
  const int indices[] = {0, 0, 1};  // two buttons share tab 0
  for (int i = 0; i < 3; ++i) {
    Engine::SceneObject& b = Element("Button" + std::to_string(i), &panelObject);
    Look look{&Element("Sel", &b), &Element("Desel", &b), &Element("Dis", &b)};
    auto& tb = b.AddComponent<TabButton>();
    tb.TabIndex = indices[i];
    tb.SelectedState = look.selected;
    tb.DeselectedState = look.deselected;
    tb.DisabledState = look.disabled;
    tb.SoundName = "Tab";
    b.SetActive(true);
    buttons.push_back(&tb);
    looks.push_back(look);
  }
  for (int t = 0; t < 3; ++t) panel.Tabs.emplace_back(&Element("Tab" + std::to_string(t), &panelObject));
  // The panel is activated last, when its buttons and Tabs are complete, so its first pass sees
  // the whole set.
  panelObject.SetActive(true);
  Step();
  EXPECT_EQ(panel.SelectedTab(), 0);
  EXPECT_TRUE(buttons[0]->IsSelected());
  EXPECT_TRUE(buttons[1]->IsSelected()) << "a shared TabIndex shows both selected";
  EXPECT_FALSE(buttons[2]->IsSelected());
  // Element creates each tab inactive, so an active tab 0 proves that the panel switched it on.
  EXPECT_TRUE(panel.Tabs[0]->ActiveSelf());
  EXPECT_FALSE(panel.Tabs[1]->ActiveSelf());

  buttons[2]->OnSelect();
  EXPECT_EQ(panel.SelectedTab(), 1);
  EXPECT_FALSE(buttons[0]->IsSelected());
  // Selecting the tab that is already selected still asks for a sound; this one is dropped only
  // because no time has passed since the last.
  buttons[2]->OnSelect();
  EXPECT_EQ(audio.Lines().size(), 1u) << "two selections within 0.1 s: one sound";
  // 0.2 s is past the 0.1 s limit, so the same repeated selection is heard again and the count
  // reaches 2.
  Step(0.2);
  buttons[2]->OnSelect();
  EXPECT_EQ(audio.Lines().size(), 2u);

  // A disabled button shows only its disabled look and reads not selected.
  buttons[2]->SetEnabled(false);
  EXPECT_FALSE(buttons[2]->IsSelected());
  EXPECT_TRUE(looks[2].disabled->ActiveSelf());
  EXPECT_FALSE(looks[2].selected->ActiveSelf());
  EXPECT_FALSE(looks[2].deselected->ActiveSelf());
  buttons[2]->SetEnabled(true);
  // Nothing is selected anew here. The panel kept tab 1 while the button was disabled, and
  // applying its state again is enough to bring the selected look back.
  panel.ApplyChanges();
  EXPECT_TRUE(buttons[2]->IsSelected()) << "the next apply while enabled restores it";
}

TEST_F(WidgetsTest, SingleClickWakesOnlyOnAClick) {
  Engine::SceneObject& o = Element("Button");
  o.AddComponent<Engine::UI::Image>();
  auto& button = o.AddComponent<Engine::UI::Button>();
  auto& guard = o.AddComponent<SingleClick>();
  guard.Interval = 0.5f;
  o.SetActive(true);
  Step();
  Step();
  EXPECT_FALSE(guard.enabled()) << "off after its first frame";
  // The click must wake the guard and lock the button within the same call, before any frame runs,
  // or a second click could slip through.
  button.OnSubmit();  // a click
  EXPECT_TRUE(guard.enabled());
  EXPECT_FALSE(button.interactable());
  Step(0.3);
  EXPECT_FALSE(button.interactable());
  // The two steps add up to 0.6 s, past the 0.5 s Interval, while the first 0.3 s alone was not.
  // The guard itself needs one more frame to switch off.
  Step(0.3);
  EXPECT_TRUE(button.interactable());
  Step();
  EXPECT_FALSE(guard.enabled());
}

TEST_F(WidgetsTest, ToggleObjectsFollowTheToggleAndBatchesSkipEmptyEntries) {
  Engine::SceneObject& o = Element("Toggle");
  auto& toggle = o.AddComponent<Engine::UI::Toggle>();
  toggle.SetIsOnWithoutNotify(false);
  auto& follower = o.AddComponent<ToggleObject>();
  Engine::SceneObject& on = Element("On", &o);
  Engine::SceneObject& off = Element("Off", &o);
  follower.On = &on;
  follower.Off = &off;
  o.SetActive(true);
  // Both objects start inactive, so Off being active shows that the follower applies the toggle's
  // state on activation without waiting for a change.
  EXPECT_FALSE(on.ActiveSelf());
  EXPECT_TRUE(off.ActiveSelf());
  toggle.SetIsOn(true);
  EXPECT_TRUE(on.ActiveSelf());
  EXPECT_FALSE(off.ActiveSelf());

  Engine::SceneObject& b = Element("Batch");
  auto& a = Element("A").AddComponent<Engine::UI::Image>();
  auto& batch = b.AddComponent<BatchColorModifier>();
  batch.Color = Engine::Color(1, 0, 0, 1);
  batch.Graphics = {Engine::Ref<Engine::UI::Graphic>(&a), Engine::Ref<Engine::UI::Graphic>()};
  // The batch object is never activated; Validate alone applies the values. The empty second
  // reference must be passed over without a crash.
  batch.Validate();
  EXPECT_EQ(a.color(), Engine::Color(1, 0, 0, 1));

  auto& source = *b.GetComponent<Engine::UI::RectTransform>();
  source.SetAnchorMin({0.1f, 0.2f});
  source.SetAnchorMax({0.3f, 0.4f});
  source.SetLocalScale({2, 2, 1});
  auto& copier = b.AddComponent<BatchTransformModifier>();
  copier.Scale = false;
  auto& target = *a.GetComponent<Engine::UI::RectTransform>();
  // The empty entry comes first here, so the copy has to continue past it to reach the real
  // target.
  copier.Transforms = {Engine::Ref<Engine::UI::RectTransform>(), Engine::Ref<Engine::UI::RectTransform>(&target)};
  copier.Validate();
  EXPECT_EQ(target.anchorMin(), Engine::Vector2(0.1f, 0.2f));
  EXPECT_EQ(target.anchorMax(), Engine::Vector2(0.3f, 0.4f));
  // The source scale is (2, 2, 1), so a target still at (1, 1, 1) proves that Scale = false held
  // while the anchors were copied.
  EXPECT_EQ(target.localScale(), Engine::Vector3(1, 1, 1)) << "scale left out when asked";
}

TEST_F(WidgetsTest, NavigationColorGroupsRestartFromTheirEndsWhileRunning) {
  auto& image = Element("Item").AddComponent<Engine::UI::Image>();
  NavigationItem::ColorGroup group;
  group.Duration = 1;
  group.Graphics = {Engine::Ref<Engine::UI::Graphic>(&image)};
  group.Select(false);
  Step(0.5);
  // The group is a plain object and not a component, so Step only moves the clock and Update must
  // be called to write the colour. Half of Duration gives green 0.5 * 0.8 = 0.4.
  group.Update();
  // A fresh group starts from the tween's first value, transparent black.
  EXPECT_NEAR(image.color().g, 0.4f, 0.02f) << "halfway to (0, 0.8, 1)";
  group.Deselect(false);  // while running: from SelectedColor back to DefaultColor
  // No time has passed since Deselect, so this reads the start of the new blend: green jumps from
  // 0.4 to the full 0.8 instead of continuing from where it was.
  group.Update();
  EXPECT_NEAR(image.color().g, 0.8f, 0.02f);
  EXPECT_NEAR(image.color().r, 0.0f, 0.02f);
  Step(1.1);
  group.Update();
  // 1.1 s exceeds Duration, so the blend must end exactly on its target, hence the exact
  // comparison.
  EXPECT_EQ(image.color(), group.DefaultColor);
}

TEST_F(WidgetsTest, ColorKeysFindByIdThenByNameAndColourOneTarget) {
  EXPECT_FALSE(ColorBank::Instance()->Colors) << "no asset: the empty bank";
  // The empty bank handed out above has to be dropped, so that the next lookup picks up the one
  // registered below.
  ColorBank::ResetForTests();
  auto bank = std::make_shared<ColorBank>();
  bank->Colors = std::make_shared<std::vector<ColorBank::ColorData>>();
  ColorBank::ColorData red;
  red.Id = 3;
  red.Name = "Red";
  red.Color.normalColor = Engine::Color(1, 0, 0, 1);
  ColorBank::ColorData green;
  green.Id = 5;
  green.Name = "Green";
  green.Color.normalColor = Engine::Color(0, 1, 0, 1);
  bank->Colors->push_back(red);
  bank->Colors->push_back(green);
  Engine::Assets::Register<ColorBank>("ColorBank", bank);

  struct Case {
    int id;
    const char* name;
    Engine::Color text;
  } cases[] = {{5, "Red", {0, 1, 0, 1}}, {9, "Red", {1, 0, 0, 1}}};
  for (const Case& c : cases) {
    Engine::SceneObject& o = Element("Key");
    auto& text = o.AddComponent<Engine::UI::Text>();
    auto& image = o.AddComponent<Engine::UI::Image>();
    // Grey matches neither bank colour, so any write to the image would show.
    image.SetColor(Engine::Color(0.5f, 0.5f, 0.5f, 1));
    auto& key = o.AddComponent<ColorKey>();
    key.ColorId = c.id;
    key.ColorName = c.name;
    o.SetActive(true);
    EXPECT_EQ(text.color(), c.text) << "id " << c.id;
    EXPECT_EQ(image.color(), Engine::Color(0.5f, 0.5f, 0.5f, 1)) << "Auto colours only the text";
  }
  Engine::SceneObject& lost = Element("Lost");
  auto& key = lost.AddComponent<ColorKey>();
  // Neither the id nor the name is in the bank, so both lookups fail and the key reports it with a
  // warning instead of throwing.
  key.ColorId = 42;
  key.ColorName = "Nope";
  lost.SetActive(true);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "invalid Color for ColorKey"));
}

}  // namespace
}  // namespace Tarvo::Framework::UI
