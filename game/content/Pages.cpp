// The game's pages, as their templates build them.
//   Header pieces        back button, balances, titles
//   Start page           logo, balances, start / store / help / statistics / rate
//   Game page            header, board, keyboard, hint panel, signs, start-up heart
//   Result page          outcome, answer, continue
//   Statistics page      four figures, best time, six distribution bars
//   Store page           five gem packs as cards and the remove-ads card
//   Help page            three texts and the three sample words
#include <string>
#include <vector>

#include "core/localization/Format.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/GameContent.h"
#include "game/content/PageKit.h"
#include "game/pages/CurrencyText.h"
#include "game/pages/HelpPage.h"
#include "game/pages/LevelText.h"
#include "game/pages/ResultPage.h"
#include "game/pages/SoundButton.h"
#include "game/pages/StartPage.h"
#include "game/pages/StatisticsPage.h"
#include "game/pages/StorePage.h"
#include "game/player/Hearts.h"
#include "game/round/CharBlock.h"
#include "game/round/GamePage.h"
#include "game/round/Hints.h"
#include "game/round/Keyboard.h"
#include "game/words/GameDatabase.h"
#include "ui/animation/UIAnimations.h"
#include "ui/animation/ImageFillTimer.h"
#include "ui/layout/FitLayoutGroups.h"
#include "ui/pages/MenuManager.h"
#include "ui/pages/TimeTexts.h"

namespace Content {

using Engine::Color;
using Engine::UI::RectTransform;
using Engine::UI::TextAnchor;

namespace {

const Color kWhite(1, 1, 1, 1);

// Binds a click to a member of a component, through a weak handle.
template <class T>
std::function<void()> Call(T& target, void (T::*method)()) {
  // The closure keeps a handle and not the reference, so a click that comes after the component is
  // gone finds null and does nothing.
  Engine::Ref<T> ref(&target);
  return [ref, method] {
    if (T* t = ref.Get()) (t->*method)();
  };
}

// Measures top downwards from the parent's upper edge, whatever the parent is: on a page root the
// first 77 px belong to the header, so rows there start lower. Top 420, height 96 and inset 70
// give y from -516 to -420 and, at 540 px, a width of 400.
RectTransform& Row(RectTransform& parent, const std::string& name, float top, float height, float inset = 20) {
  RectTransform& rt = Element(name, parent);
  Place(rt, {0, 1}, {1, 1}, {inset, -top - height}, {-inset, -top});
  return rt;
}

// Letter tiles spelling `word` (a logical-order Persian text) right to left, each in `colors`.
void TileWord(RectTransform& parent, const std::vector<PersianChar>& word, const std::vector<Color>& colors, float size) {
  // Tiles stand 1.08 sizes apart and the row is centred on the parent. Six letters at 72 px give a
  // width of 466.56 and a step of 77.76; the first tile's centre is at x = 194.4 on the right and
  // the last at -194.4, since x falls as i grows.
  const float width = size * static_cast<float>(word.size()) * 1.08f;
  for (std::size_t i = 0; i < word.size(); ++i) {
    RectTransform& tile = Element("Tile" + std::to_string(i), parent);
    const float x = width / 2 - size * 1.08f * (static_cast<float>(i) + 0.5f);
    Box(tile, {0.5f, 0.5f}, {size, size}, {x, 0});
    // The colours repeat when the word is longer than the list, and the list must not be empty
    // because the index is taken modulo its size.
    Panel(tile, colors[i % colors.size()]);
    RectTransform& letter = Element("Letter", tile);
    Label(letter, static_cast<int>(size * 0.6f), kWhite, TextAnchor::MiddleCenter, true)
        .SetText(Keyboard::IsolatedForm(word[i]));
  }
}

}  // namespace

// Declared here because the start and game pages call it ahead of its definition at the end, and
// PageKit.h does not declare it. It has to stay outside the unnamed namespaces, or the declaration
// and the definition would name different functions.
void SoundToggle(RectTransform& header, float x);

// ---------------------------------------------------------------------------
// Header pieces

RectTransform& Header(RectTransform& page) {
  RectTransform& header = Element("Header", page);
  // The band keeps its 77 px at any page height. The game page starts its content at the same
  // number, so the two must change together.
  Place(header, {0, 1}, {1, 1}, {0, -77}, {0, 0});
  header.gameObject().AddComponent<Engine::UI::Image>().SetColor(Hex(0x18223A));
  return header;
}

void BackButton(RectTransform& header, Tarvo::Framework::UI::BasePage& page) {
  RectTransform& back = Element("Back", header);
  Box(back, {1, 0.5f}, {56, 56}, {-40, 0});
  Engine::Ref<Tarvo::Framework::UI::BasePage> ref(&page);
  MakeButton(back, kMutedColor, [ref] {
    if (auto* p = ref.Get()) p->Back();
  });
  RectTransform& icon = Element("Icon", back);
  Place(icon, {0, 0}, {1, 1}, {12, 12}, {-12, -12});
  Icon(icon, BackSprite(), kWhite);
}

void GemBalance(RectTransform& header, float x) {
  RectTransform& box = Element("Gems", header);
  Box(box, {x, 0.5f}, {120, 48});
  Panel(box, Hex(0x0F1628)).SetRaycastTarget(false);
  RectTransform& icon = Element("Icon", box);
  Box(icon, {0, 0.5f}, {34, 34}, {24, 0});
  Icon(icon, GemSprite(), Hex(0x38C7F5));
  RectTransform& count = Element("Count", box);
  Place(count, {0, 0}, {1, 1}, {44, 0}, {-10, 0});
  Label(count, 26, kWhite, TextAnchor::MiddleCenter, true);
  count.gameObject().AddComponent<CurrencyText>();
}

void HeartBalance(RectTransform& header, float x) {
  RectTransform& box = Element("Hearts", header);
  Box(box, {x, 0.5f}, {96, 48});
  Panel(box, Hex(0x0F1628)).SetRaycastTarget(false);
  RectTransform& icon = Element("Icon", box);
  Box(icon, {0, 0.5f}, {34, 34}, {24, 0});
  Icon(icon, HeartSprite(), Hex(0xFF4D6A));
  RectTransform& count = Element("Count", box);
  Place(count, {0, 0}, {1, 1}, {44, 0}, {-10, 0});
  Engine::UI::Text& text = Label(count, 26, kWhite, TextAnchor::MiddleCenter, true);
  box.gameObject().AddComponent<HeartWatch>();
  box.gameObject().AddComponent<HeartsUI>().Count = &text;
}

Engine::UI::Text& Title(RectTransform& header, const std::string& key) {
  RectTransform& title = Element("Title", header);
  Place(title, {0.25f, 0}, {0.75f, 1});
  return PersianLabel(title, 30, kWhite, key, TextAnchor::MiddleCenter, true);
}

// ---------------------------------------------------------------------------
// Start page

StartPage& BuildStartPage(RectTransform& parent) {
  StartPage& page = MakePage<StartPage>(parent, "StartPage");
  // Short: the waiting dialog of a first start follows the page's in phase.
  page.InDelay = page.OutDelay = 0.05f;
  // Changing the delays does not reach the fades: AddFades gave each GroupFade its own 0.25 s.
  // Both are shortened here by hand, and an animation object or component that is missing is
  // skipped.
  for (Engine::SceneObject* anim : {page.InAnim.Get(), page.OutAnim.Get()}) {
    if (auto* fade = anim != nullptr ? anim->GetComponent<GroupFade>() : nullptr) fade->Duration = 0.12f;
  }
  RectTransform& root = *RectTransform::Of(page.gameObject());
  // The pieces hang under this one child and not under the page, whose own image is the
  // background. The handle therefore lets the page hide them together while the background stays.
  RectTransform& content = Element("Content", root);
  page.Content = &content.gameObject();

  RectTransform& header = Header(content);
  GemBalance(header, 0.16f);
  HeartBalance(header, 0.4f);
  SoundToggle(header, 0.92f);
  RectTransform& level = Element("Level", header);
  Box(level, {0.72f, 0.5f}, {110, 48});
  RectTransform& levelNumber = Element("Number", level);
  Label(levelNumber, 26, Hex(0xFFD34D), TextAnchor::MiddleCenter, true);
  levelNumber.gameObject().AddComponent<LevelText>();

  // The logo: a word in the judged colours.
  RectTransform& logo = Row(content, "Logo", 170, 96);
  TileWord(logo, {PersianChar::Waw, PersianChar::Alef, PersianChar::Jeh, PersianChar::Gaf, PersianChar::Alef, PersianChar::Noon},
           {Hex(0x05E27B), Hex(0xFFA500), Hex(0x848484), Hex(0x05E27B), Hex(0x848484), Hex(0xFFA500)}, 72);

  Engine::UI::Button* startButton = nullptr;
  RectTransform& start = Row(content, "Start", 420, 96, 70);
  page.StartText = &CaptionButton(start, kAccentColor, "BTN_StartGame", 36, Call(page, &StartPage::NewGame), &startButton);
  start.gameObject().AddComponent<PopIn>().From = {0.9f, 0.9f, 1};

  // One entry per menu button: the object's name, the caption's key, the page method to run and
  // the top. The tops are 90 apart and the buttons 76 high, which leaves 14 px between them.
  struct Entry {
    const char* name;  // not a Ref: a string literal
    const char* key;  // not a Ref: a string literal
    void (StartPage::*action)();
    float top;
  };
  const Entry entries[] = {{"Store", "BTN_Store", &StartPage::ShowStore, 540},
                           {"Statistics", "BTN_Statistics", &StartPage::ShowStatistics, 630},
                           {"Help", "BTN_Help", &StartPage::ShowHelp, 720}};
  for (const Entry& e : entries) {
    RectTransform& b = Row(content, e.name, e.top, 76, 110);
    CaptionButton(b, kMutedColor, e.key, 28, Call(page, e.action));
  }
  RectTransform& rate = Element("Rate", content);
  // Anchored to the bottom, unlike the rows above. With a page 960 px high the box covers 818 to
  // 882 from the top, 22 px below the Help button's end at 796; a lower page brings them closer.
  Box(rate, {0.5f, 0}, {64, 64}, {0, 110});
  MakeButton(rate, Hex(0x2C3A5A), Call(page, &StartPage::ShowRate));
  RectTransform& star = Element("Star", rate);
  Place(star, {0, 0}, {1, 1}, {10, 10}, {-10, -10});
  Icon(star, StarSprite(), Hex(0xFFD34D));
  return page;
}

// ---------------------------------------------------------------------------
// Game page

namespace {

void BuildHintPanel(RectTransform& content, GamePage& page) {
  RectTransform& panel = Element("HintPanel", content);
  // The panel covers the bottom 420 px of the content, and with it the keyboard (up to 207) and
  // the hint button (up to 268).
  Place(panel, {0, 0}, {1, 0}, {0, 0}, {0, 420});
  auto& blocker = panel.gameObject().AddComponent<Engine::UI::Image>();
  // The colour has an alpha of 0.3, and the window draws an image without a sprite opaque; without
  // this line the band would be solid black.
  blocker.SetSprite(WhiteSprite());
  blocker.SetColor(Hex(0x000000, 0.3f));
  auto& hints = panel.gameObject().AddComponent<HintPanel>();
  RectTransform& sheet = Element("Sheet", panel);
  Place(sheet, {0, 0}, {1, 1}, {10, 10}, {-10, -10});
  Panel(sheet, Hex(0xF4F6FA));
  sheet.gameObject().AddComponent<PopIn>().From = {1, 0.2f, 1};
  // Scaling runs around the pivot. With it on the bottom edge the sheet rises from one fifth of
  // its height upwards, rather than opening from the middle; the width holds still as its From is
  // 1.
  sheet.SetPivot({0.5f, 0});

  RectTransform& close = Element("Close", sheet);
  Box(close, {0, 1}, {52, 52}, {40, -36});
  MakeButton(close, kMutedColor, Call(hints, &HintPanel::Close));
  RectTransform& x = Element("X", close);
  Label(x, 28, kWhite, TextAnchor::MiddleCenter, true).SetText("\u00D7");
  // Set after Label, which puts the game's own font on the text and would otherwise have the last
  // word.
  x.gameObject().GetComponent<Engine::UI::Text>()->SetFontName("DejaVu Sans");

  struct Item {
    HintType type;
    const char* key;  // not a Ref: a string literal
    float top;
  };
  // The tops have to follow the heights chosen in the loop: 70 + 120 = 190, 200 + 80 = 280 and 290
  // + 80 = 370, inside the sheet's 400 px. The close button above them ends at 62.
  const Item items[] = {{HintType::ShowLetter, "HINT_ShowLetter", 70},
                        {HintType::RemoveLetters, "HINT_KeyboardFilter", 200},
                        {HintType::NewTry, "HINT_Undo", 290}};
  for (const Item& item : items) {
    RectTransform& rt = Row(sheet, std::string("Hint") + item.key, item.top, item.type == HintType::ShowLetter ? 120 : 80);
    // Both branches set this before the shared code at the end of the loop writes Type, Game and
    // Cost through it. The letter hint is a derived item with its own cells to pick from; the
    // others are one big button each.
    HintItem* hint = nullptr;
    if (item.type == HintType::ShowLetter) {
      auto& show = rt.gameObject().AddComponent<ShowLetterHintItem>();
      hint = &show;
      RectTransform& cells = Element("Cells", rt);
      // The left quarter is kept for the cost and the top 36 px for the caption. In a row 480 px
      // wide that leaves 360 px, or 60 for each of the six cells.
      Place(cells, {0.25f, 0}, {1, 1}, {0, 4}, {0, -36});
      auto& grid = cells.gameObject().AddComponent<Tarvo::Framework::UI::GridFitLayoutGroup>();
      grid.Rows = 1;
      grid.Columns = 6;
      grid.SetChildAlignment(TextAnchor::UpperRight);
      show.Layout = &grid;
      for (int i = 0; i < 6; ++i) {
        Engine::SceneObject* cell = Engine::Templates::Instantiate("Block", &cells.gameObject()).Get();
        // A cell whose template gives no object is left out, so Blocks may hold fewer than six.
        // HintCharBlock::Index is therefore the cell's column and not its position in Blocks.
        if (cell == nullptr) continue;
        auto& hc = cell->AddComponent<HintCharBlock>();
        hc.Index = i;
        auto& button = cell->AddComponent<Engine::UI::Button>();
        hc.Button = &button;
        // The tile takes the click: a board's tiles let clicks through, a hint cell is a button.
        if (auto* tile = cell->GetComponent<CharBlock>(); tile != nullptr && tile->Background) {
          tile->Background->SetRaycastTarget(true);
          button.SetTargetGraphic(tile->Background.Get());
        }
        button.onClick().Add(Call(hc, &HintCharBlock::Select));
        RectTransform& sign = Element("Selected", *cell);
        Place(sign, {0, 0}, {1, 0}, {8, 0}, {-8, 5});
        sign.gameObject().AddComponent<Engine::UI::Image>().SetColor(kAccentColor);
        sign.gameObject().SetActive(false);
        hc.SelectedSign = &sign.gameObject();
        show.Blocks.emplace_back(&hc);
      }
      RectTransform& caption = Element("Caption", rt);
      Place(caption, {0, 1}, {1, 1}, {0, -34}, {0, 0});
      PersianLabel(caption, 24, kInkColor, item.key, TextAnchor::MiddleRight, true);
    } else {
      hint = &rt.gameObject().AddComponent<HintItem>();
      MakeButton(rt, Hex(0xFFFFFF), Call(*hint, &HintItem::Click));
      RectTransform& caption = Element("Caption", rt);
      Place(caption, {0.3f, 0}, {1, 1}, {0, 0}, {-20, 0});
      PersianLabel(caption, 26, kInkColor, item.key, TextAnchor::MiddleRight, true);
    }
    hint->Type = item.type;
    hint->Game = &page;
    RectTransform& cost = Element("Cost", rt);
    // The letter row's cells lie between 4 and 84 px above its bottom, so their middle is at 44,
    // while the row's middle is at 60. The -16 puts the cost level with the cells; in the other
    // rows the cost sits in the middle.
    Box(cost, {0, 0.5f}, {100, 48}, {60, item.type == HintType::ShowLetter ? -16.0f : 0.0f});
    Panel(cost, Hex(0x1F2A44)).SetRaycastTarget(false);
    RectTransform& gem = Element("Gem", cost);
    Box(gem, {0, 0.5f}, {28, 28}, {20, 0});
    Icon(gem, GemSprite(), Hex(0x38C7F5));
    RectTransform& number = Element("Number", cost);
    Place(number, {0, 0}, {1, 1}, {36, 0}, {-6, 0});
    hint->Cost = &Label(number, 24, kWhite, TextAnchor::MiddleCenter, true);
  }
  panel.gameObject().SetActive(false);
  page.HintPanel = &panel.gameObject();
}

}  // namespace

GamePage& BuildGamePage(RectTransform& parent) {
  GamePage& page = MakePage<GamePage>(parent, "GamePage");
  RectTransform& root = *RectTransform::Of(page.gameObject());
  page.RowPrefab = "Row";
  page.ResultRowPrefab = "ResultRow";
  page.EvenRowColor = Color(1, 1, 1, 0.0f);
  page.OddRowColor = Color(1, 1, 1, 0.0f);
  page.gameObject().AddComponent<TypedLetters>().Page = &page;

  RectTransform& header = Header(root);
  BackButton(header, page);
  // The header is packed tightly. At 540 px the gems cover 15.6 to 135.6, the hearts 151.8 to
  // 247.8, the level and clock 270 to 378, the sound toggle 382.4 to 438.4 and the back button 472
  // to 528. Moving one means checking its neighbours.
  GemBalance(header, 0.14f);
  HeartBalance(header, 0.37f);
  SoundToggle(header, 0.76f);
  RectTransform& caption = Element("Level", header);
  Place(caption, {0.5f, 0.3f}, {0.7f, 1});
  page.LevelName = &PersianLabel(caption, 28, kWhite, {}, TextAnchor::MiddleCenter, true);
  RectTransform& levelNumber = Element("LevelNumber", header);
  // This number starts out of sight: its box is 1 px wide, lies outside the header's corner and is
  // switched off. It gives page.LevelNumber a text to point at, while the level caption in view is
  // LevelName.
  Box(levelNumber, {0, 0}, {1, 1}, {-100, -100});
  levelNumber.gameObject().SetActive(false);
  page.LevelNumber = &Label(levelNumber, 20, kWhite);
  RectTransform& chrono = Element("Chronometer", header);
  Place(chrono, {0.5f, 0}, {0.7f, 0.36f});
  Label(chrono, 20, Hex(0xB8C0D0));
  page.Chronometer = &chrono.gameObject().AddComponent<Tarvo::Game::UI::ChronometerText>();

  RectTransform& content = Element("Content", root);
  Place(content, {0, 0}, {1, 1}, {0, 0}, {0, -77});
  page.PageContent = &content.gameObject();
  RectTransform& rows = Element("Rows", content);
  // Fixed at 460 by 528 px and hung from the top centre. On a 960 px page the content is 883 high,
  // so the grid ends 343 px above the bottom, clear of the hint button, whose top is at 268.
  Place(rows, {0.5f, 1}, {0.5f, 1}, {-230, -12 - 528}, {230, -12});
  rows.gameObject().AddComponent<Tarvo::Framework::UI::GridFitLayoutGroup>().Columns = 1;
  page.RowContent = &rows;

  RectTransform& hint = Element("HintButton", content);
  Box(hint, {0.5f, 0}, {200, 56}, {0, 240});
  CaptionButton(hint, Hex(0xFFA500), "HINT_ShowLetter", 24, Call(page, &GamePage::ShowHint));

  RectTransform& keys = Element("Keys", content);
  Place(keys, {0, 0}, {1, 0}, {6, 12}, {-6, 12 + 195});
  Engine::UI::Button* submit = nullptr;
  BuildKeyboard(keys, Call(page, &GamePage::Submit), &submit);
  page.SubmitButton = submit;

  BuildHintPanel(content, page);

  // Hangs from the page root and not from the content, as the start-up heart does too, so it does
  // not depend on PageContent being active.
  RectTransform& sign = Element("NotExistSign", root);
  Box(sign, {0.5f, 0.5f}, {300, 64}, {0, 60});
  Panel(sign, Hex(0x1B1B1B, 0.92f)).SetRaycastTarget(false);
  RectTransform& signText = Element("Text", sign);
  PersianLabel(signText, 26, kWhite, "WordIsInvalid", TextAnchor::MiddleCenter, true);
  sign.gameObject().AddComponent<HideAfter>().Seconds = 1.4f;
  sign.gameObject().AddComponent<PopIn>().From = {0.8f, 0.8f, 1};
  sign.gameObject().SetActive(false);
  page.NotExistSign = &sign.gameObject();

  // The start-up: the heart the round costs drains, then the board appears.
  RectTransform& startUp = Element("StartUp", root);
  RectTransform& heart = Element("Heart", startUp);
  Box(heart, {0.5f, 0.55f}, {180, 180});
  Engine::UI::Image& heartBack = Icon(heart, HeartSprite(), Hex(0x3A4A6E));
  (void)heartBack;
  RectTransform& fill = Element("Fill", heart);
  Engine::UI::Image& fillImage = Icon(fill, HeartSprite(), Hex(0xFF4D6A));
  fillImage.SetType(Engine::UI::Image::Type::Filled);
  fillImage.SetFillMethod(Engine::UI::Image::FillMethod::Vertical);
  page.HeartFill = &fill.gameObject().AddComponent<Tarvo::Framework::UI::ImageFillTimer>();
  startUp.gameObject().AddComponent<PopIn>().From = {0.7f, 0.7f, 1};
  startUp.gameObject().SetActive(false);
  page.StartUp = &startUp.gameObject();

  RectTransform& dust = Element("Dust", root);
  dust.gameObject().AddComponent<Engine::UI::CanvasGroup>();
  dust.gameObject().AddComponent<Tarvo::Framework::UI::CanvasAlphaAnimation>();
  dust.gameObject().SetActive(false);
  page.Dust = &dust.gameObject();
  return page;
}

// ---------------------------------------------------------------------------
// Result page

ResultPage& BuildResultPage(RectTransform& parent) {
  // Built without MakePage, which would keep the canvas group to itself; the two fades at the end
  // need it. The page also gets an Out object of its own in place of the InAnim and OutAnim pair.
  Engine::UI::RectTransform& rt = Element("ResultPage", parent);
  auto& group = rt.gameObject().AddComponent<Engine::UI::CanvasGroup>();
  rt.gameObject().AddComponent<Engine::UI::Image>().SetColor(kPageColor);
  ResultPage& page = rt.gameObject().AddComponent<ResultPage>();
  RectTransform& root = rt;
  RectTransform& header = Header(root);
  GemBalance(header, 0.14f);

  RectTransform& title = Row(root, "Title", 110, 70);
  PersianLabel(title, 30, Hex(0xB8C0D0), "RESULT_You", TextAnchor::MiddleCenter, true);
  title.gameObject().AddComponent<PopIn>();
  // Each part is handed over as an object of its own, and none is switched off here, so the page
  // must choose what shows. That choice matters: Won and Lost share the row at 170, and the answer
  // options (500 to 690) lie over the reward (500 to 590) and the double button (606 to 670).
  page.TitleObject = &title.gameObject();
  RectTransform& won = Row(root, "Won", 170, 80);
  PersianLabel(won, 48, Hex(0x05E27B), "RESULT_Won", TextAnchor::MiddleCenter, true);
  won.gameObject().AddComponent<PopIn>();
  page.WonObject = &won.gameObject();
  RectTransform& lost = Row(root, "Lost", 170, 80);
  PersianLabel(lost, 48, Hex(0xFF4D6A), "RESULT_Lose", TextAnchor::MiddleCenter, true);
  lost.gameObject().AddComponent<PopIn>();
  page.LoseObject = &lost.gameObject();
  RectTransform& stars = Row(root, "Stars", 255, 60, 170);
  for (int i = 0; i < 3; ++i) {
    RectTransform& star = Element("Star" + std::to_string(i), stars);
    Place(star, {i / 3.0f, 0}, {(i + 1) / 3.0f, 1}, {4, 0}, {-4, 0});
    Icon(star, StarSprite(), Hex(0xFFC107));
    auto& pop = star.gameObject().AddComponent<PopIn>();
    pop.From = {0.2f, 0.2f, 1};
    // The pops last 0.2, 0.3 and 0.4 s, so stars that start together settle one after another,
    // from left to right.
    pop.Duration = 0.2f + 0.1f * static_cast<float>(i);
  }
  page.StarsObject = &stars.gameObject();

  // The answer as the round showed it (already shaped), on a card.
  RectTransform& word = Row(root, "Word", 330, 110, 90);
  Panel(word, Engine::Color(1, 1, 1, 1)).SetRaycastTarget(false);
  RectTransform& wordText = Element("Text", word);
  page.Word = &Label(wordText, 56, kInkColor, TextAnchor::MiddleCenter, true);
  word.gameObject().AddComponent<PopIn>().From = {1, 0.1f, 1};
  page.WordObject = &word.gameObject();
  RectTransform& time = Row(root, "Time", 446, 40);
  page.Time = &Label(time, 24, Hex(0xB8C0D0));

  RectTransform& reward = Row(root, "Reward", 500, 90, 110);
  Panel(reward, kCardColor).SetRaycastTarget(false);
  RectTransform& gem = Element("Gem", reward);
  Box(gem, {0, 0.5f}, {56, 56}, {50, 0});
  Icon(gem, GemSprite(), Hex(0x38C7F5));
  RectTransform& rewardText = Element("Count", reward);
  Place(rewardText, {0, 0}, {1, 1}, {90, 0}, {-20, 0});
  page.Reward = &Label(rewardText, 44, kWhite, TextAnchor::MiddleCenter, true);
  reward.gameObject().AddComponent<PopIn>();
  page.RewardObject = &reward.gameObject();

  RectTransform& doubleGems = Row(root, "DoubleGem", 606, 64, 130);
  CaptionButton(doubleGems, Hex(0xFFA500), "BTN_DoubleGem", 26, Call(page, &ResultPage::DoubleGemByVideo));
  page.DoubleButton = &doubleGems.gameObject();

  // A lost round: the answer for gems, or after an ad.
  RectTransform& options = Row(root, "AnswerOptions", 500, 190, 40);
  RectTransform& optionsTitle = Element("Title", options);
  Place(optionsTitle, {0, 1}, {1, 1}, {0, -50}, {0, 0});
  PersianLabel(optionsTitle, 28, kWhite, "TITLE_WhatWasAnswer", TextAnchor::MiddleCenter, true);
  RectTransform& byCost = Element("ByCost", options);
  // At 460 px the two offers get 207 px each, with 46 px between them for the word in the middle.
  // They reach 120 px up from the bottom, and the title begins at 140.
  Place(byCost, {0.55f, 0}, {1, 0}, {0, 40}, {0, 120});
  MakeButton(byCost, kAccentColor, Call(page, &ResultPage::ShowAnswerByCost));
  RectTransform& costGem = Element("Gem", byCost);
  Box(costGem, {0, 0.5f}, {40, 40}, {40, 0});
  Icon(costGem, GemSprite(), Hex(0x38C7F5));
  RectTransform& costText = Element("Cost", byCost);
  Place(costText, {0, 0}, {1, 1}, {60, 0}, {-10, 0});
  page.AnswerCost = &Label(costText, 32, kWhite, TextAnchor::MiddleCenter, true);
  RectTransform& orText = Element("Or", options);
  Place(orText, {0.45f, 0}, {0.55f, 0}, {0, 40}, {0, 120});
  PersianLabel(orText, 24, Hex(0xB8C0D0), "TXT_Or");
  RectTransform& byVideo = Element("ByVideo", options);
  Place(byVideo, {0, 0}, {0.45f, 0}, {0, 40}, {0, 120});
  CaptionButton(byVideo, Hex(0xFFA500), "BTN_WatchAd", 26, Call(page, &ResultPage::ShowAnswerByVideo));
  page.AnswerOptions = &options.gameObject();

  RectTransform& cont = Row(root, "Continue", 760, 90, 90);
  Engine::UI::Button* button = nullptr;
  // page.Button holds the caption's source text, not a button; the button itself comes out through
  // the last argument and goes into ContinueButton.
  page.Button = &CaptionButton(cont, kAccentColor, "RESULT_BTN_Continue", 32, Call(page, &ResultPage::Continue), &button);
  page.ContinueButton = button;
  cont.gameObject().AddComponent<PopIn>();
  page.ContinueObject = &cont.gameObject();

  RectTransform& out = Element("Out", root);
  auto& fade = out.gameObject().AddComponent<GroupFade>();
  fade.Group = &group;
  fade.From = 1;
  fade.To = 0;
  fade.Duration = 0.7f;
  page.Out = &out.gameObject();
  // Shown again: the page starts opaque.
  auto& in = Element("In", root).gameObject().AddComponent<GroupFade>();
  // Out leaves the shared group at alpha 0. This fade, with From at 1 and no duration, brings it
  // back when the page is shown again. The page gets no handle to it, unlike Out.
  in.Group = &group;
  in.From = 1;
  in.Duration = 0;
  return page;
}

// ---------------------------------------------------------------------------
// Statistics page

StatisticsPage& BuildStatisticsPage(RectTransform& parent) {
  StatisticsPage& page = MakePage<StatisticsPage>(parent, "StatisticsPage");
  RectTransform& root = *RectTransform::Of(page.gameObject());
  RectTransform& header = Header(root);
  BackButton(header, page);
  Title(header, "TITLE_Statistics");
  page.RowColor = Engine::Gradient({{Hex(0x848484), 0}, {Hex(0x05E27B), 1}}, {{1, 0}, {1, 1}});

  // Pairs a caption with the page field that receives its number label; the loop writes through
  // the member pointer. A new figure needs an entry here, a new count in the loop and a new
  // divisor for the cell width.
  struct Figure {
    const char* key;  // not a Ref: a string literal
    Engine::Ref<Engine::UI::Text> StatisticsPage::*field;
  };
  const Figure figures[] = {{"TITLE_PLayer", &StatisticsPage::Played},
                            {"TITLE_WinPercent", &StatisticsPage::WinPercent},
                            {"TITLE_CurrentStreak", &StatisticsPage::CurrentStreak},
                            {"TITLE_MaxStreak", &StatisticsPage::MaxStreak}};
  RectTransform& band = Row(root, "Figures", 110, 140);
  for (int i = 0; i < 4; ++i) {
    RectTransform& cell = Element(std::string("Figure") + std::to_string(i), band);
    // First figure at the right.
    Place(cell, {1 - (i + 1) / 4.0f, 0}, {1 - i / 4.0f, 1}, {5, 0}, {-5, 0});
    Panel(cell, kCardColor).SetRaycastTarget(false);
    RectTransform& number = Element("Number", cell);
    Place(number, {0, 0.45f}, {1, 1});
    page.*(figures[i].field) = &Label(number, 40, kWhite, TextAnchor::MiddleCenter, true);
    RectTransform& label = Element("Label", cell);
    Place(label, {0, 0}, {1, 0.45f}, {4, 6}, {-4, 0});
    PersianLabel(label, 20, Hex(0xB8C0D0), figures[i].key);
  }
  RectTransform& best = Row(root, "BestTime", 265, 50);
  page.BestTime = &Label(best, 28, Hex(0xFFD34D), TextAnchor::MiddleCenter, true);

  RectTransform& title = Row(root, "Distribution", 330, 56);
  PersianLabel(title, 28, kWhite, "TITLE_Guess_Distribution", TextAnchor::MiddleCenter, true);
  for (int i = 0; i < 6; ++i) {
    RectTransform& row = Row(root, "Row" + std::to_string(i + 1), 400 + static_cast<float>(i) * 62, 50);
    auto& bar = row.gameObject().AddComponent<DistributionRow>();
    RectTransform& number = Element("Number", row);
    Place(number, {1, 0}, {1, 1}, {-44, 0}, {0, 0});
    bar.Number = &Label(number, 28, kWhite, TextAnchor::MiddleCenter, true);
    RectTransform& area = Element("Area", row);
    Place(area, {0, 0}, {1, 1}, {0, 4}, {-52, -4});
    // The bar grows from the right (the row's start) towards the left.
    RectTransform& fill = Element("Fill", area);
    bar.Fill = &Panel(fill, Hex(0x848484));
    // Panel sets the sprite with 24 px corners, and two of those need 48 px while the bar is 42
    // high. The 8 px corners fit, so the sprite is swapped after the call.
    bar.Fill->SetSprite(SmallRoundedSprite());
    bar.Fill->SetRaycastTarget(false);
    // The count at the bar's far end; the row moves its left edge in with a shorter bar,
    // so even an empty bar holds its zero.
    RectTransform& count = Element("Count", fill);
    Place(count, {0, 0}, {1, 1}, {4, 0}, {-4, 0});
    bar.Count = &Label(count, 24, kWhite, TextAnchor::MiddleLeft, true);
    page.Rows.emplace_back(&bar);
  }
  return page;
}

// ---------------------------------------------------------------------------
// Store page

StorePage& BuildStorePage(RectTransform& parent) {
  StorePage& page = MakePage<StorePage>(parent, "StorePage");
  RectTransform& root = *RectTransform::Of(page.gameObject());
  RectTransform& header = Header(root);
  BackButton(header, page);
  GemBalance(header, 0.14f);
  Title(header, "BTN_Store");

  auto packs = std::make_shared<GemPackList>();
  // The two arrays run in step with the five ids gem_pack_1 to gem_pack_5; a sixth pack needs an
  // entry in both, and a new count in this loop and in the card loop below.
  const int credits[] = {50, 120, 300, 700, 1600};
  const int prices[] = {19000, 39000, 89000, 179000, 349000};
  for (int i = 0; i < 5; ++i) {
    GemPackList::Pack pack;
    pack.ProductId = "gem_pack_" + std::to_string(i + 1);
    pack.Credits = credits[i];
    pack.Price = prices[i];
    pack.Icon = GemSprite();
    packs->Packs.push_back(pack);
  }
  GemPackList::Pack removeAds;
  removeAds.ProductId = "remove_ads";
  removeAds.Price = 59000;
  // Added last, so the gem packs keep the indexes 0 to 4, the same as their cards in page.Items.
  // The list takes a copy; the local one still supplies the id and price of its card below.
  packs->Packs.push_back(removeAds);
  page.Packs = packs;

  // Builds one card and answers its item; the reference stays good after the call because the
  // component belongs to the scene object. Gem amounts and prices are not filled in here, just the
  // labels for them.
  const auto card = [&](const std::string& name, float top, bool gems) -> BuyCurrencyItem& {
    RectTransform& rt = Row(root, name, top, 100, 30);
    auto& item = rt.gameObject().AddComponent<BuyCurrencyItem>();
    MakeButton(rt, kCardColor, Call(item, &BuyCurrencyItem::Select));
    RectTransform& icon = Element("Icon", rt);
    Box(icon, {1, 0.5f}, {64, 64}, {-50, 0});
    Icon(icon, gems ? GemSprite() : StarSprite(), gems ? Hex(0x38C7F5) : Hex(0xFFD34D));
    RectTransform& amount = Element("Credits", rt);
    Place(amount, {0.4f, 0}, {1, 1}, {0, 0}, {-96, 0});
    item.Credits = &Label(amount, 34, kWhite, TextAnchor::MiddleRight, true);
    RectTransform& price = Element("Price", rt);
    Box(price, {0, 0.5f}, {170, 56}, {105, 0});
    // The tag lies on the card's button and takes no raycasts, so a click on the price still
    // reaches the button.
    Panel(price, kAccentColor).SetRaycastTarget(false);
    RectTransform& priceText = Element("Text", price);
    item.Price = &Label(priceText, 26, kWhite, TextAnchor::MiddleCenter, true);
    return item;
  };
  // Cards start 118 px apart: 110, 228, 346, 464 and 582, each 100 high. The remove-ads card
  // follows in the same step at 700 and ends at 800.
  for (int i = 0; i < 5; ++i) page.Items.emplace_back(&card("Pack" + std::to_string(i + 1), 110 + i * 118.0f, true));
  // The remove-ads card: its caption instead of a gem count, its own price.
  BuyCurrencyItem& remove = card("RemoveAd", 110 + 5 * 118.0f, false);
  remove.SetProductId(removeAds.ProductId);
  RectTransform& removeCaption = Element("Caption", *RectTransform::Of(remove.gameObject()));
  Place(removeCaption, {0.4f, 0}, {1, 1}, {0, 0}, {-96, 0});
  PersianLabel(removeCaption, 30, kWhite, "RemoveAd", TextAnchor::MiddleRight, true);
  // The caption stands on the same spot as the amount, so the amount has to be off. The label
  // still exists, and Credits stays valid for code that writes to it.
  remove.Credits->gameObject().SetActive(false);
  remove.Price->SetText(Tarvo::Framework::Format::ConvertPrice(removeAds.Price));
  page.RemoveAdItem = &remove;
  return page;
}

// ---------------------------------------------------------------------------
// Help page

HelpPage& BuildHelpPage(RectTransform& parent) {
  HelpPage& page = MakePage<HelpPage>(parent, "HelpPage");
  RectTransform& root = *RectTransform::Of(page.gameObject());
  RectTransform& header = Header(root);
  BackButton(header, page);
  Title(header, "HELP_Title");
  float top = 95;
  for (const char* key : {"HELP_1", "HELP_2", "HELP_3"}) {
    RectTransform& text = Row(root, key, top, 70, 30);
    PersianLabel(text, 22, kWhite, key, TextAnchor::MiddleRight);
    top += 72;
  }
  // The three sample words, each a row of blocks coloured at one letter, and its line.
  page.Word1 = "\u0627\u06CC\u0631\u0627\u0646";  // ایران: the first letter in its place
  // Counted from 0 in logical order, so 0 is the letter read first. Each sample word has five
  // letters, matching the five blocks made for it below.
  page.CharIndex1 = 0;
  page.Word2 = "\u0633\u0631\u0628\u0627\u0632";  // سرباز: the second letter elsewhere
  page.CharIndex2 = 1;
  page.Word3 = "\u062E\u0631\u06AF\u0648\u0634";  // خرگوش: the first letter not in the word
  page.CharIndex3 = 0;
  std::vector<Engine::Ref<CharBlock>>* blocks[] = {&page.WordBlocks1, &page.WordBlocks2, &page.WordBlocks3};
  for (int w = 0; w < 3; ++w) {
    // A sample takes 190 px: the first one's blocks run from 330 to 410 and its line from 420 to
    // 490, and the third line ends at 870. The inset of 120 leaves 300 px, or 60 for each block.
    RectTransform& row = Row(root, "Sample" + std::to_string(w + 1), 330 + static_cast<float>(w) * 190, 80, 120);
    auto& grid = row.gameObject().AddComponent<Tarvo::Framework::UI::GridFitLayoutGroup>();
    grid.Rows = 1;
    grid.Columns = 5;
    grid.SetChildAlignment(TextAnchor::UpperRight);
    for (int i = 0; i < 5; ++i) {
      Engine::SceneObject* block = Engine::Templates::Instantiate("Block", &row.gameObject()).Get();
      if (block != nullptr) blocks[w]->emplace_back(block->GetComponent<CharBlock>());
    }
    RectTransform& line = Row(root, "SampleText" + std::to_string(w + 1), 420 + static_cast<float>(w) * 190, 70, 30);
    page.Texts[static_cast<std::size_t>(w)] = &PersianLabel(line, 24, kWhite, {}, TextAnchor::MiddleCenter);
  }
  return page;
}

void SoundToggle(RectTransform& header, float x) {
  RectTransform& rt = Element("Sound", header);
  Box(rt, {x, 0.5f}, {56, 56});
  auto& sound = rt.gameObject().AddComponent<SoundButton>();
  MakeButton(rt, kMutedColor, Call(sound, &SoundButton::ToggleSound));
  // Both pictures fill the same place and neither is switched off here; SoundButton has to show
  // one of them through On and Off.
  RectTransform& on = Element("On", rt);
  Place(on, {0, 0}, {1, 1}, {10, 10}, {-10, -10});
  Icon(on, SpeakerSprite(), kWhite);
  RectTransform& off = Element("Off", rt);
  Place(off, {0, 0}, {1, 1}, {10, 10}, {-10, -10});
  Icon(off, SpeakerSprite(), Hex(0x7A869E));
  // The cross hangs under the grey speaker, so it comes and goes with it.
  RectTransform& cross = Element("Cross", off);
  Label(cross, 26, Hex(0xFF4D6A), TextAnchor::MiddleRight, true).SetText("\u00D7");
  cross.gameObject().GetComponent<Engine::UI::Text>()->SetFontName("DejaVu Sans");
  sound.On = &on.gameObject();
  sound.Off = &off.gameObject();
}

}  // namespace Content
