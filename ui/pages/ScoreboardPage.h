// ScoreboardPage: a page that fetches (and posts to) a web scoreboard and leaves
// the drawing of the table to a subclass. On its first show it listens to the
// board and, with GetOnFirstShow, fetches the list of Id() once; a fetch disables
// the page and shows LoadingIndicator until it completes. A completed fetch hands
// the board's text to UpdateList in the next step; a failed one shows the error
// and leaves the list as it was. A post that succeeds fetches again (GetAfterPost).
// Without a Scoreboard nothing is fetched or posted.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/web/Scoreboard.h"
#include "engine/core/Ref.h"
#include "ui/pages/BasePage.h"

namespace Tarvo::Framework::UI {

class ScoreboardPage : public MenuPage {
 public:
  bool GetOnFirstShow = true;
  bool GetAfterPost = true;
  Engine::Ref<Tarvo::Framework::Scoreboard> Scoreboard;
  Engine::Ref<Engine::SceneObject> LoadingIndicator;

  void Show(bool wasInStack) override;
  void Submit();
  void Get();

 protected:
  void Update() override;
  void OnDestroy() override;
  virtual void EnablePage(bool enable) = 0;
  virtual void UpdateList(const std::string& data) = 0;
  virtual std::string Id() const = 0;
  // nullopt: nothing to post (the page is enabled again).
  virtual std::optional<std::vector<Tarvo::Framework::Scoreboard::Field>> GetPostFields() = 0;
  virtual void ShowError(const std::string& error) = 0;

 private:
  void GetCompleted();
  void PostCompleted();
  void SetLoading(bool on);

  bool _FirstTime = false;
  bool _ReloadTable = false;
  std::uint64_t _GetToken = 0;
  std::uint64_t _PostToken = 0;
};

}  // namespace Tarvo::Framework::UI
