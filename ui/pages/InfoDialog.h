// InfoDialog: queues plain information messages (title, message, optional icon) for
// three dialogs of different sizes and shows them one at a time, each once its own
// delay (real time) is over. Show works without an instance: messages wait for one.
// One instance per scene; a second destroys itself with a warning. A dialog that
// is destroyed counts as missing: its messages are dropped, and one destroyed
// while it shows lets the next message come.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/values/TimeWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Sprite;
}

namespace Tarvo::Framework::UI {

class Dialog;

class InfoDialog : public Engine::Component {
 public:
  enum class DialogSize { Small = 0, Medium = 1, Large = 2 };

  struct InfoDialogInfo {
    std::string Title;
    std::string Message;
    std::shared_ptr<Engine::UI::Sprite> Icon;
    DialogSize Size = DialogSize::Small;
    TimeWatch DelayTW;
  };

  static void Show(std::string title, std::string message, DialogSize size, float delay);
  static void Show(std::string title, std::string message, std::shared_ptr<Engine::UI::Sprite> icon, DialogSize size, float delay);

  static InfoDialog* Instance() { return _Instance.Get(); }
  static int PendingCount() { return static_cast<int>(Messages().size()); }
  static void ResetForTests();

  float StartUpDelay = 1.0f;
  Engine::Ref<Dialog> SmallDialog;
  Engine::Ref<Dialog> MediumDialog;
  Engine::Ref<Dialog> LargeDialog;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;

 private:
  static std::vector<InfoDialogInfo>& Messages();
  void OnDialogClosed(Engine::Object* sender, const Engine::EventArgs& e);
  void OnDialogHidden(class BasePage* page, bool pushToStack, bool byDialog);
  void HookDialogs(bool hook);

  static Engine::Ref<InfoDialog> _Instance;
  bool _IsShowing = false;
  bool _Duplicate = false;
  TimeWatch _StartUpDelayTW;
  Engine::Ref<Dialog> _ShowingDialog;
};

}  // namespace Tarvo::Framework::UI
