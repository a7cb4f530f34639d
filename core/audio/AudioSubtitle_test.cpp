/*
 * Checks when, in which order and with which text subtitles reach a renderer, and how the GUI
 * renderer draws them. RecordingRenderer takes the place of drawing and stamps a text with the
 * game time, so one expected list covers order, time and tint. The first fixture stores its titles
 * out of order, due 1, 2 and 3 s after Show. A second fixture runs SubRendererOnGUI against a
 * recording GUI backend.
 */
#include "core/audio/AudioSubtitle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/components/GamePause.h"
#include "core/testing/CoreTestSupport.h"
#include "core/localization/Dictionary.h"
#include "core/audio/SubtitleRenderer.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Canvas.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiPasses.h"
#include "engine/gui/RecordingGuiBackend.h"

namespace Tarvo::Framework::Audio {
namespace {

// Writes "<text>@<time>" for every title handed to it.
class RecordingRenderer : public SubtitleRenderer {
 public:
  std::vector<std::string> shown;
  // Titles without a style of their own must end up in this overload too, with a color that earns
  // no mark.
  void ShowTitle(const std::string& text, float duration, const Engine::Color& color, Subtitle::Style,
                 Subtitle::TextAlignment) override {
    char at[32];
    std::snprintf(at, sizeof at, "@%g", static_cast<double>(Engine::Time::time()));
    // Just red and green are compared, so white stays unmarked while the pure red of the pause
    // test is tinted.
    shown.push_back(text + at + (color.r == 1 && color.g == 1 ? "" : " tinted"));
    (void)duration;
  }
};

Subtitle Title(float time, const std::string& key, float duration = 1.0f) {
  Subtitle s;
  s.Time = time;
  s.TitleKey = key;
  s.Duration = duration;
  return s;
}

class AudioSubtitleTest : public Testing::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // Steps of up to 5 s are taken here, which a lower limit on the frame time would cut short.
    Engine::Time::SetMaximumDeltaTime(1000);
    clip = std::make_shared<Engine::AudioClip>("Voice", 5.0f);
    texts = std::make_shared<Dictionary>();
    texts->SetKeys({{"one", "One", ""}, {"two", "Two", ""}, {"three", "Three", ""}});
    texts->SetSubtitles({{clip, std::vector<Subtitle>{Title(3, "three"), Title(1, "one"), Title(2, "two")}}});
  }
  AudioSubtitle& NewSubtitles() {
    auto object = Engine::SceneObject::Create("Subtitles");
    // The renderer is added while the object is inactive, so it is there when GetReferences looks
    // for it; SubRenderer is not assigned by hand.
    object->SetActive(false);
    renderer = &object->AddComponent<RecordingRenderer>();
    auto& subtitles = object->AddComponent<AudioSubtitle>();
    // The null entry checks that lookups pass over empty slots.
    subtitles.Dictionaries = {nullptr, texts};
    object->SetActive(true);
    return subtitles;
  }

  std::shared_ptr<Engine::AudioClip> clip;
  std::shared_ptr<Dictionary> texts;
  RecordingRenderer* renderer = nullptr;
};

TEST(AudioSubtitleText, TheFirstDictionaryThatHoldsTheKeyGivesTheText) {
  auto with = [](std::string value) {
    auto d = std::make_shared<Dictionary>();
    d->SetKeys({{"k", std::move(value), ""}});
    return d;
  };
  const auto without = std::make_shared<Dictionary>();
  struct Case {
    const char* what;
    std::vector<std::shared_ptr<Dictionary>> dictionaries;
    std::optional<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"none", {}, std::nullopt},
      {"only null ones", {nullptr, nullptr}, std::nullopt},
      {"none holds it", {without, nullptr}, std::nullopt},
      {"a null one is passed over", {nullptr, with("A")}, "A"},
      {"one without the key does not hide the next", {without, with("B")}, "B"},
      {"the first that holds it wins", {with("C"), with("D")}, "C"},
      {"an empty value is a value", {with(""), with("E")}, ""},
  };
  // The cases share one key; the label in the message tells which row failed.
  for (const Case& c : cases) EXPECT_EQ(AudioSubtitle::GetText(c.dictionaries, "k"), c.expected) << c.what;
}

TEST_F(AudioSubtitleTest, TitlesStoredOutOfOrderAreShownAtTheirTimesInOrder) {
  AudioSubtitle& subtitles = NewSubtitles();
  EXPECT_EQ(subtitles.SubRenderer.Get(), renderer) << "the renderer beside it";
  // Moves the clock off 0, which shows that due times count from Show: 1 + 1, 1 + 2 and 1 + 3.
  Step(1.0);
  subtitles.Show(clip);
  const auto& stored = *texts->GetSubtitle(clip.get())->Titles;
  EXPECT_EQ(stored[0].TitleKey, "one") << "the stored array is left sorted";
  EXPECT_EQ(stored[2].TitleKey, "three");
  for (int i = 0; i < 4; ++i) Step(1.0);
  EXPECT_EQ(renderer->shown, (std::vector<std::string>{"One@2", "Two@3", "Three@4"}));
}

TEST_F(AudioSubtitleTest, SeveralDueInOneStepAreAllHandedOverInOrder) {
  AudioSubtitle& subtitles = NewSubtitles();
  subtitles.Show(clip);
  // The titles fell due at 1, 2 and 3; the stamp 5 is the time of handing over.
  Step(5.0);
  EXPECT_EQ(renderer->shown, (std::vector<std::string>{"One@5", "Two@5", "Three@5"}));
}

TEST_F(AudioSubtitleTest, ShowingAClipWithoutRecordClearsWhatWasQueued) {
  AudioSubtitle& subtitles = NewSubtitles();
  subtitles.Show(clip);
  EXPECT_EQ(subtitles.QueuedCount(), 3u);
  subtitles.Show(std::make_shared<Engine::AudioClip>("Other", 1.0f));
  EXPECT_EQ(subtitles.QueuedCount(), 0u);
  // Show returns at once for null; the step then goes past the first clip's last title to prove
  // that it is gone.
  subtitles.Show(nullptr);
  Step(5.0);
  EXPECT_TRUE(renderer->shown.empty());
}

TEST_F(AudioSubtitleTest, TranslationsGiveTheTextsWhileTheTimesComeFromTheDictionaries) {
  AudioSubtitle& subtitles = NewSubtitles();
  auto persian = std::make_shared<Dictionary>();
  // The key two is left out to show that there is no fallback to the dictionary that does hold it.
  persian->SetKeys({{"one", "یک", ""}, {"three", "سه", ""}});
  subtitles.SetTranslations({persian});
  Dictionary* found = nullptr;
  EXPECT_NE(subtitles.GetSubtitle(clip.get(), &found), nullptr);
  EXPECT_EQ(found, texts.get());
  subtitles.Show(clip);
  Step(5.0);
  EXPECT_EQ(renderer->shown, (std::vector<std::string>{"یک@5", "سه@5"})) << "a key no translation has shows nothing";
}

TEST_F(AudioSubtitleTest, PauseHoldsTheTitlesAndAnOverridingTitleBringsItsOwnStyle) {
  auto titles = std::vector<Subtitle>{Title(1, "one")};
  titles[0].OverrideStyle = true;
  titles[0].FontColor = Engine::Color(1, 0, 0, 1);
  texts->SetSubtitles({{clip, titles}});
  AudioSubtitle& subtitles = NewSubtitles();
  subtitles.Show(clip);
  GamePause::Paused = true;
  // The title falls due at 1, during the pause; the queue keeps it, and the next running step, at
  // 2.5, hands it over.
  Step(2.0);
  EXPECT_TRUE(renderer->shown.empty());
  GamePause::Paused = false;
  Step(0.5);
  EXPECT_EQ(renderer->shown, (std::vector<std::string>{"One@2.5 tinted"}));
}

TEST_F(AudioSubtitleTest, ASecondInstanceDestroysItsOwnObject) {
  AudioSubtitle& first = NewSubtitles();
  auto second = Engine::SceneObject::Create("Second");
  second->AddComponent<AudioSubtitle>();
  // The duplicate's object is gone by the end of this step, and the handle then tests false.
  Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(AudioSubtitle::Instance(), &first);
}

class SubRendererOnGUITest : public Testing::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Engine::Time::SetMaximumDeltaTime(1000);
    Engine::SetGuiPassDriver(&passes);
    Engine::GUI::GUI::ResetForTests();
  }
  Engine::GUI::RecordingGuiBackend gui{{1920, 1080}};
  Engine::GUI::GuiPasses passes;
};

TEST_F(SubRendererOnGUITest, DrawsTheTitleAtTheBottomInsideTheBorderForItsDuration) {
  Engine::UI::Screen::SetSize(1920, 1080);
  auto object = Engine::SceneObject::Create("Renderer");
  auto& r = object->AddComponent<SubRendererOnGUI>();
  r.ScreenBorder = {10, 20, 30, 40};
  r.ShowTitle("", 5);
  EXPECT_EQ(r.FontSize(), 0) << "an empty text does nothing";
  // The font size is worked out inside ShowTitle, before a step draws anything.
  r.ShowTitle("Hello", 2, Engine::Color(0, 1, 0, 1), Subtitle::Style::Bold, Subtitle::TextAlignment::Right);
  EXPECT_EQ(r.FontSize(), 72) << "floor(0.24 x (1920 + 1080) x 0.1)";
  Step(1.0);
  // The border values 10, 20, 30, 40 give x 10 and y 30, a width of 1920 - 10 - 20 = 1890 and a
  // height of 1080 - 30 - 40 = 1010.
  ASSERT_EQ(gui.Lines(), (std::vector<std::string>{"Label 'Hello' 10,30 1890x1010 subtitle depth=15"}));
  EXPECT_EQ(r.Style().alignment, Engine::UI::TextAnchor::LowerRight);
  EXPECT_EQ(r.Style().normal.textColor, Engine::Color(0, 1, 0, 1));
  EXPECT_EQ(r.Style().fontSize, 72);
  // Brings the time since ShowTitle to 1 + 1.5 = 2.5 s.
  Step(1.5);
  EXPECT_TRUE(gui.Lines().empty()) << "over after 2 s";
}

}  // namespace
}  // namespace Tarvo::Framework::Audio
