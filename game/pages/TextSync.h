// TextSync: one text written into several text components; unset ones are
// skipped.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Text;
}

class TextSync : public Engine::Component {
 public:
  // Set in the editor.
  std::vector<Engine::Ref<Engine::UI::Text>> Texts;

  const std::string& Text() const { return _Text; }
  // Stores the text and writes it into every component of Texts, in order.
  void SetText(std::string text);

 private:
  std::string _Text;
};
