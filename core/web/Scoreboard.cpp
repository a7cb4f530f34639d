#include "core/web/Scoreboard.h"

#include <cctype>
#include <exception>
#include <memory>

#include "base/helpers/Utility.h"
#include "engine/platform/Http.h"

namespace Tarvo::Framework {

std::string Scoreboard::HashOf(const std::vector<Field>& fields, const std::string& security) {
  std::string text;
  for (const Field& f : fields)
    if (f.Hash) text += f.Value;
  text += security;
  std::string hash = Utility::GenerateMD5(text);
  for (char& c : hash) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return hash;
}

void Scoreboard::Post(std::vector<Field> fields) {
  if (_IsBusy) return;
  StartRoutine(PostScore(std::move(fields)));
}

void Scoreboard::Get(std::string id) {
  if (_IsBusy) return;
  StartRoutine(GetScore(std::move(id)));
}

namespace {
// A request that cannot even start fails as one without an answer.
std::shared_ptr<Engine::WebRequest> Send(const std::string& url, Engine::WebForm form, std::string& error) {
  try {
    return Engine::Http::PostForm(url, std::move(form));
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}
}  // namespace

Engine::Routine Scoreboard::PostScore(std::vector<Field> fields) {
  _PostResult.clear();
  _IsBusy = true;
  Engine::WebForm form;
  for (const Field& f : fields) form.AddField(f.Name, f.Value);
  form.AddField("hash", HashOf(fields, Security()));
  std::string error;
  std::shared_ptr<Engine::WebRequest> request = Send(PostUrl(), std::move(form), error);
  if (request) {
    co_await request;
    error = request->Error();
    _PostResult = Utility::GetText(*request);
  }
  _Error = error;
  if (!_Error.empty()) _CallGetError = true;
  _CallPostCompleted = true;
  _IsBusy = false;
}

Engine::Routine Scoreboard::GetScore(std::string id) {
  _GetResult.clear();
  _IsBusy = true;
  Engine::WebForm form;
  form.AddField("limit", std::to_string(ItemCount));
  form.AddField("id", id);
  std::string error;
  std::shared_ptr<Engine::WebRequest> request = Send(GetUrl(), std::move(form), error);
  if (request) {
    co_await request;
    error = request->Error();
    _GetResult = Utility::GetText(*request);
  }
  _Error = error;
  if (!_Error.empty()) _CallGetError = true;
  _CallGetCompleted = true;
  _IsBusy = false;
}

void Scoreboard::OnPostCompleted() { PostCompleted.Raise(this, Engine::EventArgs::Empty); }
void Scoreboard::OnGetCompleted() { GetCompleted.Raise(this, Engine::EventArgs::Empty); }
void Scoreboard::OnGetError() { GetError.Raise(this, Engine::EventArgs::Empty); }

void Scoreboard::Update() {
  if (_CallGetError) {
    OnGetError();
    _CallGetError = false;
  }
  if (_CallPostCompleted) {
    OnPostCompleted();
    _CallPostCompleted = false;
  }
  if (_CallGetCompleted) {
    OnGetCompleted();
    _CallGetCompleted = false;
  }
}

}  // namespace Tarvo::Framework
