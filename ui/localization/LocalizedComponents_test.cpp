/*
 * Checks the localized, RTL and screen-sized components by what they leave on the engine's text,
 * image, layout and transform components. The fixture loads English and Persian dictionaries and
 * registers the refreshers. The tests then build elements, mostly while inactive so that enabling
 * sees finished settings, and change the language with Select or call an update directly. Sizes
 * depend on the screen as well as the language, so the expected numbers hold only for the width
 * plus height in force at that point. The later tests check the refresh itself: its order, its
 * treatment of disabled components, and its trigger on a new screen size.
 */
#include "ui/localization/LocalizedComponents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/ui/LocalizationRefreshers.h"
#include "core/animation/Fading.h"
#include "engine/core/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/animation/InOutTransform.h"
#include "ui/layout/DynamicLayoutGroupPadding.h"
#include "ui/layout/DynamicLayoutGroupSpace.h"
#include "ui/layout/DynamicPreferredSize.h"
#include "ui/layout/DynamicTextFontSize.h"
#include "ui/localization/LocalizationRefresh.h"
#include "ui/localization/RtlComponents.h"
#include "ui/testing/UiTestFixture.h"

namespace Tarvo::Framework::UI {
namespace {

using Engine::UI::Text;
using Engine::UI::TextAnchor;
using Lang = Localization::Language;
using Mode = LocalizedText::RtlMode;

class LocalizedComponentsTest : public Testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The dictionaries pushed below are named by asset path ("Texts/En", "Texts/Fa"), and the
    // folder that holds them is added first.
    Engine::Assets::AddFolder(std::string(WG_SOURCE_DIR) + "/core/testdata");
    store = UseLanguages();
    store->Languages[0]->Dictionaries.push_back({"Main", "Texts/En"});
    store->Languages[1]->Dictionaries.push_back({"Main", "Texts/Fa"});
    // Select reaches the components through the registered refreshers, so the tests that expect a
    // language change to show depend on this call.
    RegisterLocalizationRefreshers();
  }
  // A component of type T on a new element with a text, set up before it is enabled.
  template <class T, class Setup>
  T& OnText(Setup setup, Text** text = nullptr) {
    Engine::UI::RectTransform& rt = Element("label", 400, 100);
    // Adding a component to an active element would run its OnEnable with default fields. With the
    // element inactive, OnEnable waits for SetActive(true) below, after `setup` has filled in the
    // component and the text.
    rt.gameObject().SetActive(false);
    Text& t = rt.gameObject().AddComponent<Text>();
    if (text != nullptr) *text = &t;
    T& c = rt.gameObject().AddComponent<T>();
    setup(c, t);
    rt.gameObject().SetActive(true);
    return c;
  }
  // Languages[0] is the English entry and Languages[1] the Persian one; tests edit them in place
  // through this pointer.
  std::shared_ptr<Localization> store;
};

TEST_F(LocalizedComponentsTest, AlignmentByDirection) {
  struct Row {
    TextAnchor current;
    Mode mode;
    bool rtl;
    TextAnchor expected;
  };
  // Rtl puts the column on the reading side: right when right-to-left, left otherwise. InverseRtl
  // does the opposite, so LowerRight becomes LowerLeft in a right-to-left language. The centre
  // rows show that a centred column is replaced too, while None keeps it even when right-to-left.
  const Row rows[] = {
      {TextAnchor::MiddleCenter, Mode::Rtl, true, TextAnchor::MiddleRight},
      {TextAnchor::MiddleCenter, Mode::Rtl, false, TextAnchor::MiddleLeft},
      {TextAnchor::UpperCenter, Mode::Rtl, true, TextAnchor::UpperRight},
      {TextAnchor::UpperCenter, Mode::Rtl, false, TextAnchor::UpperLeft},
      {TextAnchor::LowerRight, Mode::InverseRtl, true, TextAnchor::LowerLeft},
      {TextAnchor::LowerLeft, Mode::InverseRtl, false, TextAnchor::LowerRight},
      {TextAnchor::MiddleCenter, Mode::None, true, TextAnchor::MiddleCenter},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(LocalizedText::AlignmentFor(row.current, row.mode, row.rtl), row.expected)
        << static_cast<int>(row.current) << " mode " << static_cast<int>(row.mode);
  }
  Text* text = nullptr;
  OnText<LocalizedText>(
      [](LocalizedText& c, Text& t) {
        c.Mode = Mode::Rtl;
        // No font entry is applied with -1, yet the alignment still has to follow the direction.
        c.FontId = -1;
        t.SetAlignment(TextAnchor::MiddleCenter);
      },
      &text);
  // Enabling under English already turned MiddleCenter into MiddleLeft. Persian then starts from
  // MiddleLeft and must give MiddleRight, so the result depends on the direction and not on the
  // column found.
  EXPECT_EQ(text->alignment(), TextAnchor::MiddleLeft);
  Select(Lang::Persian);
  EXPECT_EQ(text->alignment(), TextAnchor::MiddleRight);
}

TEST_F(LocalizedComponentsTest, TextKeyFontEntriesAndScreenScaledSizes) {
  Text* text = nullptr;
  auto& localized = OnText<LocalizedText>([](LocalizedText& c, Text&) { c.Key = "Play"; }, &text);
  // The component was enabled with FontId 0, and setting a field applies nothing by itself, hence
  // the explicit UpdateText after each change in this test.
  localized.FontId = 1;
  localized.UpdateText(false);
  EXPECT_EQ(text->text(), "Play");
  EXPECT_EQ(text->fontSize(), 60) << "0.2 * 3000 * 0.1";
  EXPECT_FLOAT_EQ(text->lineSpacing(), 1.5f);
  EXPECT_EQ(text->resizeTextMinSize(), 4);
  EXPECT_EQ(text->resizeTextMaxSize(), 160);
  Select(Lang::Persian);
  EXPECT_EQ(text->text(), "\u0628\u0627\u0632\u06CC");
  // The same FontId gives another size here because the entry is looked up in the selected
  // language: 180 before the cap, 160 after it.
  EXPECT_EQ(text->fontSize(), 160) << "180 capped";
  localized.FontId = 2;
  localized.UpdateText(false);
  EXPECT_EQ(text->fontSize(), 4) << "3 raised to the minimum";

  // FontId -1: only the text changes.
  text->SetFontSize(33);
  // 33 is a size set by hand, so finding it unchanged afterwards proves that the font part was
  // skipped. A key without an entry gives an empty text, not the key itself.
  localized.FontId = -1;
  localized.Key = "Missing";
  localized.UpdateText(false);
  EXPECT_EQ(text->text(), "");
  EXPECT_EQ(text->fontSize(), 33);
}

TEST_F(LocalizedComponentsTest, InlineEntriesFallBackToTheFirstPresent) {
  Text* text = nullptr;
  auto& two = OnText<LocalizedText2>(
      [](LocalizedText2& c, Text&) {
        auto english = std::make_shared<LocalizedText2::LocalizedData>();
        english->Language = Lang::English;
        english->Text = "Hello";
        // The null entry comes first on purpose: GetData has to step over it both when matching
        // the language and when falling back. The entry's default Scale of 0.2 gives the 60 below,
        // from 0.2 * 3000 * 0.1.
        c.Locals = {nullptr, english};
      },
      &text);
  EXPECT_EQ(text->text(), "Hello");
  EXPECT_EQ(text->fontSize(), 60);
  Select(Lang::Persian);
  EXPECT_EQ(text->text(), "Hello") << "the first entry present";
  EXPECT_EQ(two.GetData()->Language, Lang::English);
}

TEST_F(LocalizedComponentsTest, ImagesAlignmentsAndTransformsByLanguage) {
  Engine::UI::RectTransform& rt = Element("icon", 10, 10);
  auto& image = rt.gameObject().AddComponent<Engine::UI::Image>();
  const auto original = std::make_shared<Engine::UI::Sprite>();
  const auto fallback = std::make_shared<Engine::UI::Sprite>();
  const auto persian = std::make_shared<Engine::UI::Sprite>();
  image.SetSprite(original);
  auto& localized = rt.gameObject().AddComponent<LocalizedImage>();
  localized.Default = fallback;
  // Adding the component to an active element has already run OnEnable, before Default was set.
  // The update is therefore called by hand.
  localized.UpdateImage();
  EXPECT_EQ(image.sprite(), original) << "no Images list: nothing";
  // An engaged but empty optional differs from an absent one: the list now exists, no entry
  // matches, and Default is used.
  localized.Images.emplace();
  localized.UpdateImage();
  EXPECT_EQ(image.sprite(), fallback) << "an empty list: the default";
  localized.Images->push_back({Lang::Persian, persian});
  Select(Lang::Persian);
  EXPECT_EQ(image.sprite(), persian);

  Engine::UI::RectTransform& row = Element("row", 10, 10);
  auto& group = row.gameObject().AddComponent<Engine::UI::HorizontalLayoutGroup>();
  group.SetChildAlignment(TextAnchor::LowerCenter);
  // Persian is still selected and the row is active, so the component enables with no entries and
  // meets LowerCenter before any entry can replace it. That is the value English, which has no
  // entry, returns to.
  auto& child = row.gameObject().AddComponent<LocalizedChildAlignmentLayoutGroup>();
  child.Alignmens.push_back({"", Lang::Persian, TextAnchor::UpperRight});
  child.OnValidate();
  EXPECT_EQ(child.Alignmens[0].Name, "Persian");
  child.UpdateAlignment();
  EXPECT_EQ(group.childAlignment(), TextAnchor::UpperRight);
  Select(Lang::English);
  EXPECT_EQ(group.childAlignment(), TextAnchor::LowerCenter) << "the alignment first seen";

  // Layouts apply only on screens of a listed aspect ratio.
  struct Row {
    int w, h;
    bool applied;
  };
  // The ratios are 1.778, 1.6, 1.333 and 0.5625 against the listed 1.77 and 1.6. The first must
  // match although it is not exactly 1.77, so the comparison needs a tolerance. The last is 16:9
  // turned upright and must not match.
  for (const Row& r : {Row{1920, 1080, true}, Row{1280, 800, true}, Row{1024, 768, false}, Row{1080, 1920, false}}) {
    Engine::UI::Screen::SetSize(r.w, r.h);
    // A new panel for each screen keeps a layout applied in an earlier row from passing for this
    // one's. Where the layout does not apply, the panel keeps its own anchor of 0.5.
    Engine::UI::RectTransform& panel = Element("panel", 10, 10);
    panel.gameObject().SetActive(false);
    auto& t = panel.gameObject().AddComponent<LocalizedTransform>();
    RectTransformData english;
    english.AnchorMin = {0.25f, 0};
    t.Positions.push_back({Lang::English, english});
    panel.gameObject().SetActive(true);
    EXPECT_EQ(panel.anchorMin().x, r.applied ? 0.25f : 0.5f) << r.w << "x" << r.h;
  }
}

TEST_F(LocalizedComponentsTest, FontSizeFromTheScreenAndTheLanguage) {
  Text* text = nullptr;
  auto& size = OnText<DynamicTextFontSize>([](DynamicTextFontSize&, Text&) {}, &text);
  EXPECT_EQ(text->fontSize(), 60) << "(1920 + 1080) * 0.1 * 0.2";
  // The override multiplies the screen size: 60 * 0.5 = 30. The second English entry would triple
  // it instead, so 30 also shows that the search stops at the first match.
  size.Overrides = {{Lang::English, 0.5f}, {Lang::English, 3}};
  DynamicTextFontSize::UpdateAll();
  EXPECT_EQ(text->fontSize(), 30) << "the first override for the language";
  Engine::UI::Screen::SetSize(100, 100);
  // On this screen the size is 200 * 0.1 * 0.2 * 0.5 = 2, and the maximum is 2 as well. The lower
  // bound of 4 has to win over a smaller maximum.
  size.MaxFontSize = 2;
  DynamicTextFontSize::UpdateAll();
  EXPECT_EQ(text->fontSize(), 4) << "never below 4";
}

// The refresh runs the twenty refreshers in their fixed order, so a later one
// wins over an earlier one on the same element; some skip disabled components.
TEST_F(LocalizedComponentsTest, RefreshRunsTheRefreshersInOrderWithTheirFilters) {
  for (int i = 0; i < LocalizationRefreshers::kCount; ++i) {
    EXPECT_TRUE(LocalizationRefreshers::IsRegistered(static_cast<Refresher>(i))) << i;
  }
  Engine::UI::Screen::SetSize(1920, 1080);
  Engine::UI::RectTransform& rt = Element("title", 400, 100);
  rt.gameObject().SetActive(false);
  Text& text = rt.gameObject().AddComponent<Text>();
  // The numbers beside the components are their places in the refresh order. This one and
  // RtlTransform both write the anchors, with 0.1 and 0.9, so the value left at the end tells
  // which ran last.
  auto& transform = rt.gameObject().AddComponent<LocalizedTransform>();  // 6
  RectTransformData persian;
  persian.AnchorMin = {0.1f, 0};
  transform.Positions.push_back({Lang::Persian, persian});
  auto& rtl = rt.gameObject().AddComponent<RtlTransform>();  // 7, after 6
  rtl._RtlData.AnchorMin = {0.9f, 0};
  auto& label = rt.gameObject().AddComponent<LocalizedText>();  // 3
  label.FontId = 1;
  auto& size = rt.gameObject().AddComponent<DynamicTextFontSize>();  // 12, after 3
  // Gives 3000 * 0.1 * 0.1 = 30, which differs from what the label's font entry gives in either
  // language (60 in English, 160 in Persian), so the size shows which component wrote it.
  size.ScreenFactor = 0.1f;
  auto& image = rt.gameObject().AddComponent<Engine::UI::Image>();
  auto& fill = rt.gameObject().AddComponent<RtlImageFill>();  // every instance
  rt.gameObject().SetActive(true);
  fill.SetEnabled(false);
  label.SetEnabled(false);
  // 11 is a size neither component produces here; if it were still there after Select, nothing
  // would have written the size.
  text.SetFontSize(11);

  Select(Lang::Persian);
  EXPECT_EQ(rt.anchorMin().x, 0.9f) << "RtlTransform after LocalizedTransform";
  EXPECT_EQ(text.fontSize(), 30) << "DynamicTextFontSize after LocalizedText";
  EXPECT_EQ(image.fillOrigin(), 1) << "a disabled RtlImageFill is refreshed";
  // OnEnable runs outside the refresh, so nothing follows it to set the size back to 30.
  label.SetEnabled(true);  // its enable applies it now
  EXPECT_EQ(text.fontSize(), 160);
  label.SetEnabled(false);
  text.SetFontSize(11);
  // Both components that size the text are now disabled. The label would have given 60 in English,
  // so 30 can only come from DynamicTextFontSize.
  size.SetEnabled(false);
  Select(Lang::English);
  EXPECT_EQ(text.fontSize(), 30) << "a disabled LocalizedText is skipped, a disabled DynamicTextFontSize is not";
}

// One change of language reaches every one of the twenty refreshers: each
// component shows its Persian state afterwards (the sizing ones follow a new
// screen size), disabled ones where their refresher takes every instance.
TEST_F(LocalizedComponentsTest, ALanguageChangeReachesAllTwentyRefreshers) {
  using Engine::Vector2;
  Engine::UI::Screen::SetSize(1920, 1080);
  const auto sprite = std::make_shared<Engine::UI::Sprite>();
  const auto font = Engine::UI::Font::Find("DejaVu Sans");
  ASSERT_NE(font, nullptr);
  // Gives the Persian font entry a real font, whose name the LocalizedFont check further down
  // looks for.
  store->Languages[1]->Fonts[0].Font = font;
  // Each pair is a refresher's name and a test for the Persian state. The tests run twice, before
  // and after the change, and must go from false to true. They hold references to the components,
  // so the elements have to stay alive until the end.
  std::vector<std::pair<const char*, std::function<bool()>>> checks;
  auto element = [&](const char* name) -> Engine::SceneObject& {
    Engine::UI::RectTransform& rt = Element(name, 100, 100);
    // Stays inactive until the whole table is built, so the blocks below can set fields after
    // adding the component.
    rt.gameObject().SetActive(false);
    return rt.gameObject();
  };
  {
    Engine::SceneObject& o = element("childAlignment");
    auto& g = o.AddComponent<Engine::UI::HorizontalLayoutGroup>();
    o.AddComponent<LocalizedChildAlignmentLayoutGroup>().Alignmens.push_back({"", Lang::Persian, TextAnchor::LowerRight});
    checks.emplace_back("LocalizedChildAlignmentLayoutGroup", [&g] { return g.childAlignment() == TextAnchor::LowerRight; });
  }
  {
    Engine::SceneObject& o = element("image");
    auto& i = o.AddComponent<Engine::UI::Image>();
    o.AddComponent<LocalizedImage>().Images = std::vector<LocalizedImage::ImageData>{{Lang::Persian, sprite}};
    checks.emplace_back("LocalizedImage", [&i, sprite] { return i.sprite() == sprite; });
  }
  {
    Engine::SceneObject& o = element("text");
    auto& t = o.AddComponent<Text>();
    auto& c = o.AddComponent<LocalizedText>();
    c.Key = "Play";
    c.FontId = -1;
    checks.emplace_back("LocalizedText", [&t] { return t.text() == "\u0628\u0627\u0632\u06CC"; });
  }
  {
    Engine::SceneObject& o = element("text2");
    auto& t = o.AddComponent<Text>();
    auto entry = std::make_shared<LocalizedText2::LocalizedData>();
    entry->Language = Lang::Persian;
    entry->Text = "fa";
    // The first entry is a default one, which is English. With the Persian entry alone, the
    // fallback to the first entry would show "fa" in English too, and the check before the change
    // would fail.
    o.AddComponent<LocalizedText2>().Locals = {std::make_shared<LocalizedText2::LocalizedData>(), entry};
    checks.emplace_back("LocalizedText2", [&t] { return t.text() == "fa"; });
  }
  {
    Engine::SceneObject& o = element("textAlignment");
    auto& t = o.AddComponent<Text>();
    o.AddComponent<LocalizedTextAlignment>().Alignmens.push_back({Lang::Persian, TextAnchor::UpperRight});
    checks.emplace_back("LocalizedTextAlignment", [&t] { return t.alignment() == TextAnchor::UpperRight; });
  }
  {
    Engine::SceneObject& o = element("localizedTransform");
    RectTransformData d;
    d.AnchorMin = {0.3f, 0.3f};
    o.AddComponent<LocalizedTransform>().Positions.push_back({Lang::Persian, d});
    auto* rt = Engine::UI::RectTransform::Of(o);
    checks.emplace_back("LocalizedTransform", [rt] { return rt->anchorMin() == Vector2(0.3f, 0.3f); });
  }
  {
    Engine::SceneObject& o = element("rtlTransform");
    auto& c = o.AddComponent<RtlTransform>();
    c._LtrData.AnchorMin = {0.5f, 0.5f};
    c._RtlData.AnchorMin = {0.7f, 0.5f};
    auto* rt = Engine::UI::RectTransform::Of(o);
    checks.emplace_back("RtlTransform", [rt] { return rt->anchorMin() == Vector2(0.7f, 0.5f); });
  }
  {
    Engine::SceneObject& o = element("rtlRotation");
    auto& c = o.AddComponent<RtlRotationScale>();
    c._LtrData.Rotation = Engine::Quaternion::identity;
    c._RtlData.Rotation = Engine::Quaternion::Euler(0, 0, 90);
    // The angle comes back from a quaternion, so it is compared with a tolerance.
    checks.emplace_back("RtlRotationScale", [&o] { return std::abs(o.transform().localEulerAngles().z - 90) < 1e-3f; });
  }
  {
    Engine::SceneObject& o = element("inOut");
    o.AddComponent<Fading>().StartValue = 0;
    auto& c = o.AddComponent<InOutTransform>();
    c.Rtl = true;
    // Mirroring turns the right edge into the left one: AnchorMax.x 0.2 becomes AnchorMin.x 1 -
    // 0.2. The in and out layouts share the value, so the result does not depend on where the fade
    // stands.
    c._InData.AnchorMax = {0.2f, 1};
    c._OutData.AnchorMax = {0.2f, 1};
    auto* rt = Engine::UI::RectTransform::Of(o);
    checks.emplace_back("InOutTransform", [rt] { return rt->anchorMin().x == 1 - 0.2f; });
  }
  {
    Engine::SceneObject& o = element("fill");
    auto& i = o.AddComponent<Engine::UI::Image>();
    // Disabled before the element is activated, so OnEnable cannot apply it; only a refresher that
    // takes every instance can. The other blocks that call SetEnabled(false) rely on the same.
    o.AddComponent<RtlImageFill>().SetEnabled(false);
    checks.emplace_back("RtlImageFill", [&i] { return i.fillOrigin() == 1; });
  }
  {
    Engine::SceneObject& o = element("rtlImage");
    auto& i = o.AddComponent<Engine::UI::Image>();
    auto& c = o.AddComponent<RtlImage>();
    c.Rtl = sprite;
    c.SetEnabled(false);
    checks.emplace_back("RtlImage", [&i, sprite] { return i.sprite() == sprite; });
  }
  {
    Engine::SceneObject& o = element("fontSize");
    auto& t = o.AddComponent<Text>();
    o.AddComponent<DynamicTextFontSize>().Overrides = {{Lang::Persian, 0.5f}};
    // On the 2400x1500 screen set below, 3900 * 0.1 * 0.2 = 78, halved by the Persian override to
    // 39. Under English at 1920x1080 it is 60.
    checks.emplace_back("DynamicTextFontSize", [&t] { return t.fontSize() == 39; });
  }
  {
    Engine::SceneObject& o = element("space");
    auto& g = o.AddComponent<Engine::UI::VerticalLayoutGroup>();
    o.AddComponent<DynamicLayoutGroupSpace>();
    // 78 on the new screen and 60 on the first one. The value is not rounded, so the expected side
    // repeats the float expression.
    checks.emplace_back("DynamicLayoutGroupSpace", [&g] { return g.spacing() == 0.2f * 3900 * 0.1f; });
  }
  {
    Engine::SceneObject& o = element("preferred");
    auto& e = o.AddComponent<Engine::UI::LayoutElement>();
    o.AddComponent<DynamicPreferredSize>().ScreenWidthFactor = 0.5f;
    // Half the new width of 2400; on the first screen it is 960.
    checks.emplace_back("DynamicPreferredSize", [&e] { return e.preferredWidth() == 1200; });
  }
  {
    Engine::SceneObject& o = element("padding");
    auto& g = o.AddComponent<Engine::UI::HorizontalLayoutGroup>();
    o.AddComponent<DynamicLayoutGroupPadding>();
    checks.emplace_back("DynamicLayoutGroupPadding", [&g] { return g.padding().left == 78; });
  }
  {
    Engine::SceneObject& o = element("slider");
    auto& s = o.AddComponent<Engine::UI::Slider>();
    o.AddComponent<RtlSlider>();
    checks.emplace_back("RtlSlider", [&s] { return s.direction() == Engine::UI::Slider::Direction::RightToLeft; });
  }
  {
    Engine::SceneObject& o = element("arrange");
    Element("first", 1, 1, &o);
    Engine::UI::RectTransform& second = Element("second", 1, 1, &o);
    auto& c = o.AddComponent<RtlArrange>();
    // Only "second" is listed, and it has to move ahead of "first", which was created before it.
    c.RtlChilds = std::vector<Engine::Ref<Engine::Transform>>{Engine::Ref<Engine::Transform>(&second)};
    c.SetEnabled(false);
    checks.emplace_back("RtlArrange", [&o] { return o.GetChild(0)->Name() == "second"; });
  }
  {
    Engine::SceneObject& o = element("reverse");
    auto& g = o.AddComponent<Engine::UI::HorizontalLayoutGroup>();
    o.AddComponent<RtlReverseArrangement>().SetEnabled(false);
    checks.emplace_back("RtlReverseArrangement", [&g] { return g.reverseArrangement(); });
  }
  {
    Engine::SceneObject& o = element("font");
    auto& t = o.AddComponent<Text>();
    o.AddComponent<LocalizedFont>().FontId = 1;
    checks.emplace_back("LocalizedFont", [&t, font] { return t.fontName() == font->name(); });
  }
  {
    Engine::SceneObject& o = element("font2");
    auto& t = o.AddComponent<Text>();
    auto entry = std::make_shared<LocalizedFont2::LocalizedData>();
    entry->Language = Lang::Persian;
    entry->Font = font;
    o.AddComponent<LocalizedFont2>().Locals = {std::make_shared<LocalizedFont2::LocalizedData>(), entry};
    checks.emplace_back("LocalizedFont2", [&t, font] { return t.fontName() == font->name(); });
  }
  // The blocks above stand in the order of the Refresher values. A new refresher needs its own
  // block at the matching place, or this count or the name comparison below fails.
  ASSERT_EQ(checks.size(), static_cast<std::size_t>(LocalizationRefreshers::kCount));
  for (int i = 0; i < LocalizationRefreshers::kCount; ++i) {
    EXPECT_EQ(checks[static_cast<std::size_t>(i)].first, LocalizationRefreshers::Name(static_cast<Refresher>(i)))
        << "the table follows the refresh order";
  }
  // Enabling happens here, still under English, so the components start in their English state.
  for (int i = 0; i < canvas->gameObject().ChildCount(); ++i) canvas->gameObject().GetChild(i)->SetActive(true);
  // Without this pass, a check that is true from the start would go unnoticed even if its
  // refresher did nothing.
  for (const auto& [name, shows] : checks) EXPECT_FALSE(shows()) << name << " already in its Persian state";

  // Spacing, padding and preferred size do not depend on the language here. The screen is changed
  // before Select so that the same refresh gives them new values to show.
  Engine::UI::Screen::SetSize(2400, 1500);  // 16:10 keeps the layouts applying; the sizes follow
  Select(Lang::Persian);
  for (const auto& [name, shows] : checks) EXPECT_TRUE(shows()) << name << " was not refreshed";
}

TEST_F(LocalizedComponentsTest, ResolutionCheckRefreshesOnceOnANewScreenSize) {
  int refreshes = 0;
  // A counter takes the place of one refresher, so one full refresh adds one to the count.
  LocalizationRefreshers::Register(Refresher::LocalizedFont2, [&] { ++refreshes; });
  Engine::SceneObject& a = *Engine::SceneObject::Create("check");
  a.AddComponent<LocalizationResolutionCheck>();
  Engine::SceneObject& b = *Engine::SceneObject::Create("second");
  // The first check already holds the instance, so this one must turn itself off. Two active
  // checks would refresh twice for one change.
  auto& second = b.AddComponent<LocalizationResolutionCheck>();
  EXPECT_FALSE(second.enabled());
  // The first steps take in the current size without counting it as a change.
  Step();
  Step();
  EXPECT_EQ(refreshes, 0);
  Engine::UI::Screen::SetSize(1920, 1080);
  Step();
  // The size stays the same in this second step, so the count must remain at 1.
  Step();
  EXPECT_EQ(refreshes, 1);
  Engine::Destroy(a);
  Step();
  // Destroying the holder clears the instance, and the second check, still disabled, does not take
  // its place.
  EXPECT_EQ(LocalizationResolutionCheck::Instance(), nullptr);
}

}  // namespace
}  // namespace Tarvo::Framework::UI
