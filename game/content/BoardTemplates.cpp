#include "game/content/GameContent.h"

#include <array>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ContentComponents.h"
#include "game/content/ContentKit.h"
#include "game/round/CharBlock.h"
#include "game/round/CharRow.h"
#include "game/round/Keyboard.h"
#include "ui/layout/FitLayoutGroups.h"

namespace Content {

using Engine::UI::RectTransform;
using PC = PersianChar;

namespace {

// One letter tile: a square rounded tile that the block tints; a dark overlay
// while empty; pops when a letter arrives and turns when it is judged.
void BlockTemplate(Engine::SceneObject& root) {
  root.AddComponent<RectTransform>();
  auto& block = root.AddComponent<CharBlock>();
  RectTransform& tile = Element("Tile", root);
  block.Background = &Panel(tile, Engine::Color(1, 1, 1, 1));
  block.Background->SetRaycastTarget(false);
  auto& square = root.AddComponent<SquareTile>();
  square.Tile = &tile;

  RectTransform& empty = Element("Empty", tile);
  Place(empty, {0, 0}, {1, 1}, {3, 3}, {-3, -3});
  Panel(empty, Hex(0x3A4A6E)).SetRaycastTarget(false);
  block.Empty = &empty.gameObject();

  RectTransform& filled = Element("Filled", tile);
  auto& pop = filled.gameObject().AddComponent<PopIn>();
  pop.Target = &tile;
  pop.From = {1.12f, 1.12f, 1};
  pop.Duration = 0.12f;
  block.Filled = &filled.gameObject();

  RectTransform& submitted = Element("Submitted", tile);
  auto& turn = submitted.gameObject().AddComponent<PopIn>();
  turn.Target = &tile;
  turn.From = {1, 0.05f, 1};
  turn.Duration = 0.25f;
  block.Submitted = &submitted.gameObject();

  RectTransform& label = Element("Letter", tile);
  Engine::UI::Text& text = Label(label, 40, kInkColor, Engine::UI::TextAnchor::MiddleCenter, true);
  text.SetResizeTextForBestFit(true);
  text.SetResizeTextMinSize(20);
  text.SetResizeTextMaxSize(44);
  block.Text = &text;
  root.AddComponent<TileInk>().Label = &text;
}

// A row of blocks, the word's first letter at the right; its error sign flashes
// red over it when the guess is not a word.
void RowTemplate(Engine::SceneObject& root) {
  root.AddComponent<RectTransform>();
  auto& background = root.AddComponent<Engine::UI::Image>();
  background.SetSprite(WhiteSprite());
  background.SetColor(Engine::Color(1, 1, 1, 0));
  background.SetRaycastTarget(false);
  auto& row = root.AddComponent<CharRow>();
  RectTransform& content = Element("Content", root);
  auto& grid = content.gameObject().AddComponent<Tarvo::Framework::UI::GridFitLayoutGroup>();
  grid.Rows = 1;
  grid.SetChildAlignment(Engine::UI::TextAnchor::UpperRight);
  content.gameObject().AddComponent<SquareCells>();
  row.Content = &content;
  row.BlockPrefab = "Block";
  RectTransform& error = Element("Error", root);
  Panel(error, Hex(0xE5484D, 0.45f)).SetRaycastTarget(false);
  error.gameObject().AddComponent<HideAfter>().Seconds = 0.8f;
  error.gameObject().SetActive(false);
  row.Error = &error.gameObject();
}

}  // namespace

// The standard Persian typewriter order, right to left; the third row closes
// with the erase key on the left and the submit key on the right.
const std::array<std::vector<PersianChar>, 3>& KeyboardRows() {
  static const std::array<std::vector<PersianChar>, 3> rows = {{
      {PC::Dad, PC::Sad, PC::Theh, PC::Qaf, PC::Feh, PC::Ghain, PC::Ain, PC::Heh, PC::Khah, PC::Hah, PC::Jeem, PC::Cheh},
      {PC::Sheen, PC::Seen, PC::Yeh, PC::Beh, PC::Lam, PC::Alef, PC::Teh, PC::Noon, PC::Meem, PC::Kaf, PC::Gaf},
      {PC::Zah, PC::Tah, PC::Jeh, PC::Zain, PC::Reh, PC::Thal, PC::Dal, PC::Peh, PC::Waw},
  }};
  return rows;
}

namespace {

constexpr float kUnits = 12.0f;  // key widths across the keyboard

// A key spanning [right - width, right] in key units from the right edge, in row r of 3.
RectTransform& KeySlot(const std::string& name, RectTransform& keyboard, float right, float width, int r) {
  RectTransform& slot = Element(name, keyboard);
  const float top = 1.0f - static_cast<float>(r) / 3.0f;
  Place(slot, {1 - (right + width) / kUnits, top - 1.0f / 3.0f}, {1 - right / kUnits, top}, {2, 3}, {-2, -3});
  return slot;
}

}  // namespace

void KeyTemplate(Engine::SceneObject& root) {
  RectTransform* placed = RectTransform::Of(root);
  RectTransform& rt = placed != nullptr ? *placed : root.AddComponent<RectTransform>();
  auto& key = root.AddComponent<KeyboardKey>();
  key.Background = &Panel(rt, Engine::Color(1, 1, 1, 1));
  auto& button = root.AddComponent<Engine::UI::Button>();
  button.SetTargetGraphic(key.Background.Get());
  RectTransform& label = Element("Label", rt);
  Engine::UI::Text& text = Label(label, 26, kInkColor, Engine::UI::TextAnchor::MiddleCenter, true);
  key.Text = &text;
  root.AddComponent<TileInk>().Label = &text;
}

Keyboard& BuildKeyboard(RectTransform& parent, std::function<void()> submit, Engine::UI::Button** submitButton) {
  RectTransform& area = Element("Keyboard", parent);
  auto& keyboard = area.gameObject().AddComponent<Keyboard>();
  const auto& rows = KeyboardRows();
  for (int r = 0; r < 3; ++r) {
    const auto& letters = rows[static_cast<std::size_t>(r)];
    const float lead = r == 2 ? 1.5f : (kUnits - static_cast<float>(letters.size())) / 2.0f;
    for (std::size_t i = 0; i < letters.size(); ++i) {
      RectTransform& slot = KeySlot("Key" + std::to_string(static_cast<int>(letters[i])), area,
                                    lead + static_cast<float>(i), 1.0f, r);
      KeyTemplate(slot.gameObject());
      slot.gameObject().GetComponent<KeyboardKey>()->Char = letters[i];
    }
  }
  // The erase key: a key without a letter.
  RectTransform& erase = KeySlot("Erase", area, kUnits - 1.5f, 1.5f, 2);
  KeyTemplate(erase.gameObject());
  erase.gameObject().GetComponent<Engine::UI::Image>()->SetColor(Hex(0xB8C0D0));
  RectTransform& eraseIcon = Element("Icon", erase);
  Engine::UI::Text& eraseGlyph = Label(eraseIcon, 30, kInkColor);
  eraseGlyph.SetFontName("DejaVu Sans");
  eraseGlyph.SetText("\u232B");
  // The submit key.
  RectTransform& enter = KeySlot("Submit", area, 0, 1.5f, 2);
  Engine::UI::Button& button = MakeButton(enter, kAccentColor, std::move(submit));
  if (submitButton != nullptr) *submitButton = &button;
  RectTransform& enterIcon = Element("Icon", enter);
  Engine::UI::Text& enterGlyph = Label(enterIcon, 30, Engine::Color(1, 1, 1, 1), Engine::UI::TextAnchor::MiddleCenter, true);
  enterGlyph.SetFontName("DejaVu Sans");
  enterGlyph.SetText("\u2713");
  return keyboard;
}

void RegisterBoardTemplates() {
  Engine::Templates::Register("Block", BlockTemplate);
  Engine::Templates::Register("Row", RowTemplate);
  Engine::Templates::Register("ResultRow", RowTemplate);
  Engine::Templates::Register("Key", KeyTemplate);
}

}  // namespace Content
