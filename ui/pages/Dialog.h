// Dialog: a page of the dialog stack that asks something and reports the answer.
// ShowDialog fills the typed slots (title, message, icon, buttons) and queues the
// show; a button or Close sets the result, raises Closed and queues a back; the
// final hide calls the response with the result. A dialog asked to show while it is
// up keeps the request and shows it again after it closes (first in, first out).
// The back key closes it with BackResult, or not at all when that is None.
// DialogButton closes its nearest dialog with a fixed result.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "ui/pages/BasePage.h"

namespace Engine::UI {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace Engine::UI

namespace Tarvo::Framework::GUI {

enum class DialogResult { None = 0, OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

}  // namespace Tarvo::Framework::GUI

namespace Tarvo::Framework::UI {

class Dialog : public BasePage {
 public:
  using DialogResult = GUI::DialogResult;
  using ResponseFn = std::function<void(DialogResult)>;

  enum class DialogElementType { Title = 0, Message = 1, SubMessage = 2, Icon = 3, SubIcon = 4, Confirm = 5, Ignore = 6, Cancel = 7 };

  // One slot of the dialog, set in the scene; a destroyed text or image is skipped.
  struct DialogElement {
    DialogElementType Type = DialogElementType::Title;
    Engine::Ref<Engine::UI::Text> Text;
    Engine::Ref<Engine::UI::Image> Image;
  };

  // One item a caller puts into a slot.
  struct ElementData {
    ElementData(DialogElementType type, std::string text) : Type(type), Text(std::move(text)) {}
    ElementData(DialogElementType type, std::shared_ptr<Engine::UI::Sprite> icon) : Type(type), Icon(std::move(icon)) {}
    DialogElementType Type;
    std::string Text;
    std::shared_ptr<Engine::UI::Sprite> Icon;
  };

  struct DialogParameters {
    std::vector<ElementData> Elements;
    ResponseFn Response;
  };

  void ShowDialog(ResponseFn response, std::vector<ElementData> elements = {});
  void Close(DialogResult result);

  bool AllowBack() override;
  void Hide(bool pushToStack, bool byDialog) override;

  DialogResult Result() const { return _Result; }
  int ScheduledShowCount() const { return static_cast<int>(_ScheduledShows.size()); }

  DialogResult BackResult = DialogResult::None;
  std::vector<DialogElement> Elements;
  Engine::Event<Engine::Object*, const Engine::EventArgs&> Closed;

 protected:
  virtual void OnClosed();
  void UpdateElements(const std::vector<ElementData>& data);

 private:
  friend class DialogButton;
  ResponseFn _Response;
  DialogResult _Result = DialogResult::None;
  std::vector<DialogParameters> _ScheduledShows;
};

class DialogButton : public Engine::Component {
 public:
  GUI::DialogResult Result = GUI::DialogResult::None;
  void Click();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Ref<Dialog> _Dialog;
  Engine::Ref<Engine::UI::Button> _Button;
  std::uint64_t _Token = 0;
};

}  // namespace Tarvo::Framework::UI
