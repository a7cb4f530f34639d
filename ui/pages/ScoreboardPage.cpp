/*
 * Ties a page to a scoreboard whose requests finish later. The first Show subscribes to the
 * completion events; Get and Submit start requests, and the handlers enable the page again and
 * show an error or go on. A finished Get raises _ReloadTable, which the next Update turns into a
 * single UpdateList call.
 */
#include "ui/pages/ScoreboardPage.h"

#include "engine/core/SceneObject.h"

namespace Tarvo::Framework::UI {

using Board = Tarvo::Framework::Scoreboard;

void ScoreboardPage::SetLoading(bool on) {
  if (Engine::SceneObject* l = LoadingIndicator.Get()) l->SetActive(on);
}

void ScoreboardPage::Show(bool wasInStack) {
  BasePage::Show(wasInStack);
  SetLoading(false);
  // False until the first Show; subscribing again would run the handlers twice for one request.
  if (_FirstTime) return;
  _FirstTime = true;
  Board* board = Scoreboard.Get();
  if (board == nullptr) return;
  auto self = Engine::Ref<ScoreboardPage>(this);
  _PostToken = board->PostCompleted.Add([self](Board*, const Engine::EventArgs&) {
    if (auto* s = self.Get()) s->PostCompleted();
  });
  _GetToken = board->GetCompleted.Add([self](Board*, const Engine::EventArgs&) {
    if (auto* s = self.Get()) s->GetCompleted();
  });
  if (GetOnFirstShow && !board->IsBusy()) Get();
}

void ScoreboardPage::OnDestroy() {
  if (Board* board = Scoreboard.Get()) {
    board->PostCompleted.Remove(_PostToken);
    board->GetCompleted.Remove(_GetToken);
  }
  MenuPage::OnDestroy();
}

void ScoreboardPage::Get() {
  Board* board = Scoreboard.Get();
  // A request made while the board is busy is dropped, and the page is not disabled for it.
  if (board == nullptr || board->IsBusy()) return;
  board->Get(Id());
  EnablePage(false);
  SetLoading(true);
}

void ScoreboardPage::Submit() {
  auto fields = GetPostFields();
  if (!fields) {
    EnablePage(true);
    return;
  }
  if (Board* board = Scoreboard.Get()) board->Post(std::move(*fields));
}

void ScoreboardPage::GetCompleted() {
  EnablePage(true);
  SetLoading(false);
  Board* board = Scoreboard.Get();
  if (board == nullptr) return;
  if (!board->Error().empty()) {
    ShowError(board->Error());
    return;
  }
  _ReloadTable = true;
}

void ScoreboardPage::PostCompleted() {
  // Comes before the error check so that a failed post leaves the page usable.
  EnablePage(true);
  Board* board = Scoreboard.Get();
  if (board == nullptr) return;
  if (!board->Error().empty()) {
    ShowError(board->Error());
    return;
  }
  if (GetAfterPost) Get();
}

void ScoreboardPage::Update() {
  if (_ReloadTable) {
    // An empty result leaves the list as it is; the flag is cleared either way.
    if (Board* board = Scoreboard.Get(); board != nullptr && !board->GetResult().empty()) UpdateList(board->GetResult());
    _ReloadTable = false;
  }
  MenuPage::Update();
}

}  // namespace Tarvo::Framework::UI
