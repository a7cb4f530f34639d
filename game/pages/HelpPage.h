// HelpPage: shows how letters are coloured on three sample words, each time it
// is enabled: the first sample's highlighted letter is in the right place, the
// second's is elsewhere in the word, the third's is not in the word. SetWord
// lays a sample out as a submitted row coloured only at its highlighted letter,
// and fills its explanation ("{0}" takes that letter).
// A sample longer than its blocks is a configuration error: the letters past
// the last block are skipped and an error is logged; an index outside the word
// colours no block and leaves "{0}" empty. Unset blocks and texts are skipped.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/pages/UIPage.h"
#include "game/round/KeyState.h"

namespace Engine::UI {
class Text;
}

class CharBlock;

class HelpPage : public UIPage {
 public:
  // Set in the editor.
  std::vector<Engine::Ref<CharBlock>> WordBlocks1;
  std::vector<Engine::Ref<CharBlock>> WordBlocks2;
  std::vector<Engine::Ref<CharBlock>> WordBlocks3;
  std::string Word1;
  std::string Word2;
  std::string Word3;
  int CharIndex1 = 0;
  int CharIndex2 = 0;
  int CharIndex3 = 0;
  std::array<Engine::Ref<Engine::UI::Text>, 3> Texts;

  // Characters outside the letter table are kept as they are; "invalid word" is logged.
  static void SetWord(const std::string& word, int charIndex, const std::vector<Engine::Ref<CharBlock>>& wordBlocks,
                      Engine::UI::Text* text, const std::string& format, KeyState state);

 protected:
  void OnEnable() override;
};
