/*
 * Opens the rate dialog in the built menu and presses stars by calling their Select. A recording
 * opener notes each requested page, so the tests can tell whether one was asked for and for which
 * application. Lit shows the row as text, such as "***.." after the third star.
 */
#include "game/pages/RateDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppInfo.h"
#include "engine/platform/UrlOpener.h"
#include "game/testing/GamePagesTestSupport.h"

namespace {

class RateDialogTest : public GameTesting::GamePagesFixture {
 protected:
  void Open() {
    auto info = Engine::SceneObject::Create("AppInfo");
    // The rating page's address must contain this identifier, which the fifth-star test looks for.
    info->AddComponent<Tarvo::Framework::AppInfo>().ApplicationIdentifier = "com.tarvo.wordgame";
    Build();
    menu->Show(rate);
    Run(0.3);
    ASSERT_EQ(TopDialog(), rate);
  }
  std::string Lit() const {
    std::string s;
    for (const auto& star : rate->Stars()) s += star->IsOn() ? '*' : '.';
    return s;
  }
  RateStar& Star(int i) { return *rate->Stars()[static_cast<std::size_t>(i)]; }
  Engine::RecordingUrlOpener opener;
};

TEST_F(RateDialogTest, TheStarsAreTheChildrenInOrderAndLightUpToTheOneSelected) {
  Open();
  ASSERT_EQ(rate->Stars().size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Star(i).Index, i);
  Star(2).Select();
  EXPECT_EQ(Lit(), "***..");
  // Going from index 2 down to 0 has to switch two stars off.
  Star(0).Select();
  EXPECT_EQ(Lit(), "*....");
  Run(0.3);
  EXPECT_EQ(TopDialog(), rate) << "no submit below the fifth star";
  EXPECT_TRUE(opener.opened().empty());
  EXPECT_FALSE(::SaveGame::My()->IsRated());
}

TEST_F(RateDialogTest, TheFifthStarSubmitsAtOnce) {
  Open();
  Star(4).Select();
  EXPECT_EQ(Lit(), "*****");
  // Checked before any time passes: the page and the profile are handled within the press, and
  // only the closing needs the 0.3 s below.
  ASSERT_EQ(opener.opened().size(), 1u);
  EXPECT_NE(opener.opened()[0].find("com.tarvo.wordgame"), std::string::npos) << opener.opened()[0];
  EXPECT_TRUE(::SaveGame::My()->IsRated());
  EXPECT_TRUE(::SaveGame::My()->IsDirty());
  Run(0.3);
  EXPECT_EQ(TopDialog(), nullptr);
  EXPECT_EQ(rate->BackResult, Tarvo::Framework::GUI::DialogResult::OK);
}

}  // namespace
