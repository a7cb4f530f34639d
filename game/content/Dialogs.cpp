// The game's dialogs, as their templates build them: the question (with its price
// line and save-and-quit button), the lives, the transaction, the rate prompt
// with five stars and the waiting dialog of the word queue's build.
#include <string>

#include "core/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/GameContent.h"
#include "game/content/PageKit.h"
#include "game/pages/AskDialog.h"
#include "game/pages/RateDialog.h"
#include "game/pages/StorePage.h"
#include "game/player/HeartDialog.h"
#include "game/player/Hearts.h"
#include "ui/localization/PersianText.h"
#include "ui/pages/Dialog.h"
#include "ui/pages/TimeTexts.h"

namespace Content {

using Engine::Color;
using Engine::UI::RectTransform;
using Engine::UI::TextAnchor;
using Tarvo::Framework::GUI::DialogResult;
using ElementType = Tarvo::Framework::UI::Dialog::DialogElementType;

namespace {

const Color kWhite(1, 1, 1, 1);

// Cuts a strip across the card, with top counted downwards from the card's upper edge; offsets
// from a top anchor run upwards, hence the minus signs. Top 20 and height 56 give y from -76 to
// -20, and the default inset of 24 on a 460 px card leaves a strip 412 px wide.
RectTransform& At(RectTransform& card, const std::string& name, float top, float height, float inset = 24) {
  RectTransform& rt = Element(name, card);
  Place(rt, {0, 1}, {1, 1}, {inset, -top - height}, {-inset, -top});
  return rt;
}

// A Persian message that the dialog writes in logical order: its source is kept
// wide so that the dialog's own line breaking leaves it whole; the shown copy
// breaks its lines at the message's width.
Engine::UI::Text& Message(RectTransform& rt, int size) {
  RectTransform& source = Element("Source", rt);
  Box(source, {0.5f, 0.5f}, {4000, 200});
  Engine::UI::Text& text = Label(source, size, kInkColor);
  RectTransform& shown = Element("Shown", rt);
  Engine::UI::Text& converted = Label(shown, size, kInkColor);
  converted.SetHorizontalOverflow(Engine::UI::HorizontalWrapMode::Wrap);
  // The converter sits on the parent and ties the two children together: it reads Source, writes
  // Converted, and WordWrap names the text whose width decides the line breaks. The caller gets
  // the source back, since a write to the shown copy would bypass the shaping.
  auto& persian = rt.gameObject().AddComponent<Tarvo::Framework::UI::PersianText>();
  persian.Source = &text;
  persian.Converted = &converted;
  persian.WordWrap = &converted;
  return text;
}

// A button that closes the dialog with `result`; its caption is the returned source.
Engine::UI::Text& ResultButton(RectTransform& rt, const Color& color, DialogResult result, const std::string& key = {}) {
  // No click callable is passed: the DialogButton added to the same object carries the result.
  // With an empty key the dialog is left to write the caption, through its Elements list; with a
  // key the localized text stands and the returned source can be ignored, as for the quit and
  // no-thanks buttons.
  Engine::UI::Text& caption = CaptionButton(rt, color, key, 28);
  rt.gameObject().AddComponent<Tarvo::Framework::UI::DialogButton>().Result = result;
  return caption;
}

}  // namespace

AskDialog& BuildAskDialog(RectTransform& parent) {
  RectTransform* card = nullptr;
  // MakeDialog hands the card back through the last argument, so it has to run before the first
  // At(*card, ...). The strips fit the 440 px height: title 20 to 76, message 80 to 180, price 190
  // to 238, then the answer buttons at 276 to 340 and quit at 360 to 420, counted from the top.
  AskDialog& ask = MakeDialog<AskDialog>(parent, "AskDialog", {460, 440}, &card);
  // Going back answers Cancel, which differs from the No button's result, so the caller can tell a
  // dismissed question from a refused one.
  ask.BackResult = DialogResult::Cancel;
  RectTransform& title = At(*card, "Title", 20, 56);
  Engine::UI::Text& titleText = PersianLabel(title, 32, kInkColor, {}, TextAnchor::MiddleCenter, true);
  RectTransform& message = At(*card, "Message", 80, 100);
  Engine::UI::Text& messageText = Message(message, 26);

  RectTransform& price = At(*card, "Price", 190, 48, 150);
  Panel(price, Hex(0x1F2A44)).SetRaycastTarget(false);
  RectTransform& gem = Element("Gem", price);
  Box(gem, {0, 0.5f}, {30, 30}, {24, 0});
  Icon(gem, GemSprite(), Hex(0x38C7F5));
  RectTransform& priceNumber = Element("Number", price);
  Place(priceNumber, {0, 0}, {1, 1}, {40, 0}, {-8, 0});
  Engine::UI::Text& priceText = Label(priceNumber, 26, kWhite, TextAnchor::MiddleCenter, true);
  ask.Price = &price.gameObject();

  RectTransform& yes = Element("Yes", *card);
  Place(yes, {0.5f, 0}, {1, 0}, {8, 100}, {-24, 164});
  Engine::UI::Text& yesText = ResultButton(yes, kAccentColor, DialogResult::Yes);
  RectTransform& no = Element("No", *card);
  Place(no, {0, 0}, {0.5f, 0}, {24, 100}, {-8, 164});
  Engine::UI::Text& noText = ResultButton(no, kMutedColor, DialogResult::No);
  RectTransform& quit = Element("SaveAndQuit", *card);
  Place(quit, {0, 0}, {1, 0}, {24, 20}, {-24, 80});
  ResultButton(quit, Hex(0xE5484D), DialogResult::Abort, "BTN_SaveAndQuit");
  ask.SaveAndQuit = &quit.gameObject();

  // Links the dialog's roles to the objects that show them. The entries for Persian texts are the
  // logical sources, not the shaped children; the price is a plain label without shaping. The quit
  // caption is left out, as its key already supplies the text.
  ask.Elements = {{ElementType::Title, &titleText, nullptr},
                  {ElementType::Message, &messageText, nullptr},
                  {ElementType::SubMessage, &priceText, nullptr},
                  {ElementType::Confirm, &yesText, nullptr},
                  {ElementType::Cancel, &noText, nullptr}};
  return ask;
}

HeartDialog& BuildHeartDialog(RectTransform& parent) {
  RectTransform* card = nullptr;
  HeartDialog& dialog = MakeDialog<HeartDialog>(parent, "HeartDialog", {460, 470}, &card);
  dialog.BackResult = DialogResult::Cancel;
  dialog.gameObject().AddComponent<HeartWatch>();
  RectTransform& heart = At(*card, "Heart", 24, 120, 170);
  Icon(heart, HeartSprite(), Hex(0x3A4A6E));
  // A child element fills its parent, so the red heart lies exactly on the dark one; cutting its
  // height lets the dark heart show through as the missing part.
  RectTransform& fill = Element("Fill", heart);
  Engine::UI::Image& fillImage = Icon(fill, HeartSprite(), Hex(0xFF4D6A));
  fillImage.SetType(Engine::UI::Image::Type::Filled);
  fillImage.SetFillMethod(Engine::UI::Image::FillMethod::Vertical);
  dialog.Fill = &fillImage;
  RectTransform& count = Element("Count", heart);
  dialog.gameObject().AddComponent<HeartsUI>().Count = &Label(count, 40, kWhite, TextAnchor::MiddleCenter, true);

  RectTransform& timer = At(*card, "Timer", 150, 50);
  Label(timer, 30, kInkColor, TextAnchor::MiddleCenter, true);
  dialog.Timer = &timer.gameObject().AddComponent<Tarvo::Game::UI::TimerText>();

  // Both click callables capture this weak handle by value. A click that arrives after the dialog
  // is gone finds Get() null and does nothing, where a captured reference would dangle.
  Engine::Ref<HeartDialog> ref(&dialog);
  RectTransform& movie = At(*card, "Movie", 216, 72);
  Engine::UI::Button* movieButton = nullptr;
  CaptionButton(movie, Hex(0xFFA500), "BTN_WatchAd", 28, [ref] {
    if (auto* d = ref.Get()) d->ShowMovie();
  }, &movieButton);
  dialog.MovieButton = movieButton;

  RectTransform& refill = At(*card, "Refill", 304, 72);
  Engine::UI::Button& refillButton = MakeButton(refill, kAccentColor, [ref] {
    if (auto* d = ref.Get()) d->RefillAll();
  });
  dialog.RefillButton = &refillButton;
  RectTransform& refillCount = Element("Count", refill);
  Place(refillCount, {0.55f, 0}, {1, 1});
  RectTransform& refillHeart = Element("Heart", refillCount);
  Box(refillHeart, {1, 0.5f}, {36, 36}, {-30, 0});
  Icon(refillHeart, HeartSprite(), Hex(0xFF4D6A));
  RectTransform& refillCountText = Element("Text", refillCount);
  Place(refillCountText, {0, 0}, {1, 1}, {0, 0}, {-56, 0});
  dialog.RefillCountText = &Label(refillCountText, 28, kWhite, TextAnchor::MiddleCenter, true);
  RectTransform& refillPrice = Element("Price", refill);
  Place(refillPrice, {0, 0}, {0.5f, 1});
  RectTransform& gem = Element("Gem", refillPrice);
  Box(gem, {0, 0.5f}, {32, 32}, {30, 0});
  Icon(gem, GemSprite(), Hex(0x38C7F5));
  RectTransform& priceText = Element("Text", refillPrice);
  Place(priceText, {0, 0}, {1, 1}, {50, 0}, {0, 0});
  dialog.RefillPriceText = &Label(priceText, 28, kWhite, TextAnchor::MiddleCenter, true);

  RectTransform& close = At(*card, "Close", 392, 56, 150);
  ResultButton(close, kMutedColor, DialogResult::Cancel, "BTN_NoThanks");
  return dialog;
}

TransactionDialog& BuildTransactionDialog(RectTransform& parent) {
  RectTransform* card = nullptr;
  TransactionDialog& dialog = MakeDialog<TransactionDialog>(parent, "TransactionDialog", {420, 380}, &card);
  // The thanks button answers OK as well, so the caller sees the same result whichever way the
  // player leaves.
  dialog.BackResult = DialogResult::OK;
  RectTransform& title = At(*card, "Title", 20, 56);
  Engine::UI::Text& titleText = PersianLabel(title, 30, kInkColor, {}, TextAnchor::MiddleCenter, true);
  RectTransform& icon = At(*card, "Icon", 90, 110, 150);
  Engine::UI::Image& image = Icon(icon, GemSprite(), Hex(0x38C7F5));
  RectTransform& count = At(*card, "Count", 206, 60);
  dialog.Count = &Label(count, 40, kInkColor, TextAnchor::MiddleCenter, true);
  RectTransform& ok = At(*card, "Thanks", 286, 70, 80);
  Engine::UI::Text& okText = ResultButton(ok, kAccentColor, DialogResult::OK);
  dialog.Elements = {{ElementType::Title, &titleText, nullptr},
                     {ElementType::Confirm, &okText, nullptr},
                     {ElementType::Icon, nullptr, &image}};
  return dialog;
}

RateDialog& BuildRateDialog(RectTransform& parent) {
  RectTransform* card = nullptr;
  RateDialog& dialog = MakeDialog<RateDialog>(parent, "RateDialog", {460, 300}, &card);
  dialog.BackResult = DialogResult::Cancel;
  RectTransform& stars = At(*card, "Stars", 50, 90);
  // Star i covers one fifth of the strip, counted from the right: i = 0 spans 0.8 to 1, i = 4
  // spans 0 to 0.2. Object names count from 1 while RateStar::Index counts from 0.
  for (int i = 0; i < 5; ++i) {
    RectTransform& cell = Element("Star" + std::to_string(i + 1), stars);
    // The first star at the right.
    Place(cell, {1 - (i + 1) / 5.0f, 0}, {1 - i / 5.0f, 1}, {4, 0}, {-4, 0});
    auto& star = cell.gameObject().AddComponent<RateStar>();
    star.Index = i;
    Engine::UI::Image& off = Icon(cell, StarSprite(), Hex(0xC8CDD8));
    // The grey star is also the button's hit area, so it has to take raycasts; the lit star above
    // it is a separate child that starts hidden and is handed over as On.
    off.SetRaycastTarget(true);
    auto& button = cell.gameObject().AddComponent<Engine::UI::Button>();
    button.SetTargetGraphic(&off);
    Engine::Ref<RateStar> ref(&star);
    button.onClick().Add([ref] {
      if (auto* s = ref.Get()) s->Select();
    });
    RectTransform& on = Element("On", cell);
    Icon(on, StarSprite(), Hex(0xFFC107));
    on.gameObject().SetActive(false);
    star.On = &on.gameObject();
  }
  RectTransform& later = At(*card, "Later", 180, 64, 120);
  ResultButton(later, kMutedColor, DialogResult::Cancel, "BTN_NoThanks");
  return dialog;
}

Tarvo::Framework::UI::Dialog& BuildWaitingDialog(RectTransform& parent) {
  RectTransform* card = nullptr;
  // Made as an InOutDialog but answered as the plain Dialog. Its card holds no button, so nothing
  // built here lets the player close it; that is left to the code that opens it.
  auto& dialog = MakeDialog<Tarvo::Framework::UI::InOutDialog>(parent, "UpdateDatabaseDialog", {300, 160}, &card);
  dialog.BackResult = DialogResult::None;
  for (int i = 0; i < 3; ++i) {
    RectTransform& dot = Element("Dot" + std::to_string(i), *card);
    // Subtracting 1 from the index centres the three dots: x is -56, 0 and 56, which leaves 26 px
    // between the 30 px circles.
    Box(dot, {0.5f, 0.5f}, {30, 30}, {(static_cast<float>(i) - 1) * 56, 0});
    Icon(dot, CircleSprite(), i == 0 ? Hex(0x05E27B) : i == 1 ? Hex(0xFFA500) : Hex(0x848484));
    auto& blink = dot.gameObject().AddComponent<PopIn>();
    blink.From = {0.3f, 0.3f, 1};
    blink.Duration = 0.5f;
  }
  return dialog;
}

}  // namespace Content
