#include "game/pages/HelpPage.h"

#include "core/localization/StringFormat.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/pages/Texts.h"
#include "game/round/CharBlock.h"
#include "game/round/Keyboard.h"
#include "text/Persian.h"
#include "text/PersianCharacterMap.h"
#include "text/Utf.h"

void HelpPage::OnEnable() {
  UIPage::OnEnable();
  SetWord(Word1, CharIndex1, WordBlocks1, Texts[0].Get(), ::Texts::HELP_4(), KeyState::ExistAndCorrect);
  SetWord(Word2, CharIndex2, WordBlocks2, Texts[1].Get(), ::Texts::HELP_5(), KeyState::Exist);
  SetWord(Word3, CharIndex3, WordBlocks3, Texts[2].Get(), ::Texts::HELP_6(), KeyState::NotExist);
}

void HelpPage::SetWord(const std::string& word, int charIndex, const std::vector<Engine::Ref<CharBlock>>& wordBlocks,
                       Engine::UI::Text* text, const std::string& format, KeyState state) {
  const auto& map = Tarvo::Framework::Text::Persian::GeCharacterMapInstance();
  std::u16string isolated = Tarvo::Framework::Text::Utf::ToUtf16(word);
  for (char16_t& c : isolated) {
    if (const auto* found = map.GetMappedCharacter(c)) {
      c = found->IsolatedForm();
    } else {
      Engine::Log::Error("invalid word");
    }
  }
  if (isolated.size() > wordBlocks.size()) Engine::Log::Error("The help word is longer than its blocks.");

  for (std::size_t i = 0; i < isolated.size() && i < wordBlocks.size(); ++i) {
    CharBlock* block = wordBlocks[i].Get();
    if (block == nullptr) continue;
    const PersianChar letter = Keyboard::Convert(isolated[i]);
    // SetChar replays the filled look only when the letter changes.
    block->SetChar(letter);
    block->SetState(static_cast<int>(i) == charIndex ? state : KeyState::Normal);
    SetObjectActive(block->Submitted, true);
    SetObjectActive(block->Empty, false);
    SetObjectActive(block->Filled, false);
  }

  if (text == nullptr) return;
  const bool inside = charIndex >= 0 && static_cast<std::size_t>(charIndex) < isolated.size();
  const std::string shown =
      inside ? Tarvo::Framework::Text::Utf::ToUtf8(std::u16string_view(&isolated[static_cast<std::size_t>(charIndex)], 1))
             : std::string();
  text->SetText(Tarvo::Framework::StringFormat(format, {shown}));
}
