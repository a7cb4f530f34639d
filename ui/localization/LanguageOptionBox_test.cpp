#include "ui/localization/LanguageOptionBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/localization/Localization.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/testing/UiTestFixture.h"

namespace Tarvo::Framework::UI {
namespace {

class LanguageOptionBoxTest : public Testing::UiTest {
 protected:
  LanguageOptionBox& NewBox(std::vector<std::string> options, Engine::UI::Text** label) {
    Engine::UI::RectTransform& rt = Element("Languages", 300, 60);
    rt.gameObject().SetActive(false);
    *label = &Element("Label", 300, 60, &rt.gameObject()).gameObject().AddComponent<Engine::UI::Text>();
    auto& box = rt.gameObject().AddComponent<LanguageOptionBox>();
    box.OptionLabel = *label;
    box.Options = std::move(options);
    rt.gameObject().SetActive(true);
    return box;
  }
};

TEST_F(LanguageOptionBoxTest, EmptyOptionsBecomeTheSupportedLanguagesAndSceneOptionsAreKept) {
  auto store = UseLanguages();
  store->Languages.push_back(store->Languages[1]);  // listed twice, offered once
  Engine::UI::Text* label = nullptr;
  LanguageOptionBox& box = NewBox({}, &label);
  EXPECT_EQ(box.Options, (std::vector<std::string>{"English", "Persian"}));
  EXPECT_EQ(label->text(), "English") << "the option box's own enable hook ran after the fill";
  box.Right();
  EXPECT_EQ(label->text(), "Persian");
  EXPECT_EQ(Localization::SelectedLanguage(), Localization::Language::English) << "the box selects no language";

  Engine::UI::Text* keptLabel = nullptr;
  LanguageOptionBox& kept = NewBox({"Farsi", "Anglais"}, &keptLabel);
  EXPECT_EQ(kept.Options, (std::vector<std::string>{"Farsi", "Anglais"}));
  EXPECT_EQ(keptLabel->text(), "Farsi");
}

}  // namespace
}  // namespace Tarvo::Framework::UI
