// Scoreboard: the client of a web high-score table. Post sends a score as a form
// signed with an MD5 hash over the hashed fields' values and a shared secret; Get
// fetches a table's top entries as text. A derived scoreboard gives the secret and
// the two addresses (settings of its own; the secret is never logged). One request
// at a time: a call while busy is dropped (callers check IsBusy). Completion is
// raised on the main thread in the step after the request ends: GetError first
// (for a failed post too), then PostCompleted or GetCompleted; Error tells success
// (empty) from failure.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tarvo::Framework {

class Scoreboard : public Engine::Component {
 public:
  struct Field {
    std::string Name;
    std::string Value;
    bool Hash = false;
  };
  using CompletedEvent = Engine::Event<Scoreboard*, const Engine::EventArgs&>;

  int ItemCount = 10;

  const std::string& PostResult() const { return _PostResult; }
  void SetPostResult(std::string v) { _PostResult = std::move(v); }
  const std::string& GetResult() const { return _GetResult; }
  void SetGetResult(std::string v) { _GetResult = std::move(v); }
  const std::string& Error() const { return _Error; }
  void SetError(std::string v) { _Error = std::move(v); }
  bool IsBusy() const { return _IsBusy; }
  void SetIsBusy(bool busy) { _IsBusy = busy; }

  CompletedEvent PostCompleted;
  CompletedEvent GetCompleted;
  CompletedEvent GetError;

  void Post(std::vector<Field> fields);
  void Get(std::string id);
  Engine::Routine PostScore(std::vector<Field> fields);
  Engine::Routine GetScore(std::string id);

  // The "hash" field: lower-case hexadecimal MD5 of the hashed values, in order, then the secret.
  static std::string HashOf(const std::vector<Field>& fields, const std::string& security);

 protected:
  virtual std::string Security() const = 0;
  virtual std::string PostUrl() const = 0;
  virtual std::string GetUrl() const = 0;
  virtual void OnPostCompleted();
  virtual void OnGetCompleted();
  virtual void OnGetError();
  void Update() override;

 private:
  std::string _PostResult;
  std::string _GetResult;
  std::string _Error;
  bool _IsBusy = false;
  bool _CallPostCompleted = false;
  bool _CallGetCompleted = false;
  bool _CallGetError = false;
};

}  // namespace Tarvo::Framework
