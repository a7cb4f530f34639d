/*
 * Stores one string and copies it to every text component set.
 */
#include "game/pages/TextSync.h"

#include <utility>

#include "engine/ui/Text.h"

void TextSync::SetText(std::string text) {
  _Text = std::move(text);
  for (const auto& t : Texts) {
    if (Engine::UI::Text* component = t.Get()) component->SetText(_Text);
  }
}
