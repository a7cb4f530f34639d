/*
 * Reads the level from the database on each enable, so a change made while the text is shown waits
 * for the next one.
 */
#include "game/pages/LevelText.h"

#include <string>

#include "core/localization/Format.h"
#include "engine/ui/Text.h"
#include "game/words/GameDatabase.h"

using Tarvo::Framework::Format;

void LevelText::Awake() { _Text = GetComponent<Engine::UI::Text>(); }

void LevelText::OnEnable() {
  Engine::UI::Text* text = _Text.Get();
  if (text == nullptr) return;
  GameDatabase* db = GameDatabase::Instance();
  // A missing database counts as level 0, which clears the text.
  const int level = db != nullptr ? db->GameLevel() : 0;
  text->SetText(level > 0 ? Format::Convert(level) : std::string());
}
