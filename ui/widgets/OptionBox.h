// OptionBox: steps through a list of texts with Left and Right (wrapping with
// Loop) and shows the selected one on OptionLabel, localized when asked (the text
// itself when the dictionary has no entry). An index outside the options (a
// negative one is stored as -1; there is no upper bound) empties the label. Every
// change raises SelectionChanged after the label is updated.
// Errors: SelectedOption set to null or to a text that is no option throws
// ArgumentNullException / ArgumentException with the fixed messages.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Text;
}

namespace Tarvo::Framework::UI {

class OptionBox : public Engine::Component {
 public:
  std::vector<std::string> Options;
  Engine::Ref<Engine::UI::Text> OptionLabel;
  bool Loop = false;
  bool Localized = false;
  int DictionaryIndex = 0;
  Engine::Event<Engine::Object*, const Engine::EventArgs&> SelectionChanged;

  int SelectedIndex() const { return _SelectedIndex; }
  void SetSelectedIndex(int index);
  // nullopt when the index is outside the options.
  std::optional<std::string> SelectedOption() const;
  void SetSelectedOption(const std::optional<std::string>& option);
  void Left();
  void Right();
  void UpdateLabel();

 protected:
  void OnEnable() override;
  virtual void OnSelectionChanged();
  void Start() override;
  void OnDestroy() override;

 private:
  void Apply(int index);
  int _SelectedIndex = 0;
  std::uint64_t _LanguageToken = 0;
  bool _Subscribed = false;
};

}  // namespace Tarvo::Framework::UI
