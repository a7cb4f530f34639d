#include "engine/core/Messages.h"

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

struct Handler {
  std::string name;
  bool (*accepts)(Component&);
  const std::type_info* argType;  // nullptr: takes no argument
  std::function<void(Component&, const std::any&)> invoke;
};

// A deque: a send holds pointers to entries while its handlers run, and a
// handler may register further messages.
std::deque<Handler>& Handlers() {
  static std::deque<Handler> handlers;
  return handlers;
}

}  // namespace

void Messages::Add(std::string name, bool (*accepts)(Component&), const std::type_info* argType, Invoke invoke) {
  Handlers().push_back(Handler{std::move(name), accepts, argType, std::move(invoke)});
}

namespace {

struct Call {
  Ref<Component> component;
  const Handler* handler;
};

std::vector<Call> FindCalls(SceneObject& target, std::string_view name) {
  std::vector<Call> calls;
  for (int i = 0; i < target.ComponentCount(); ++i) {
    Component* c = target.GetComponentAt(i);
    for (const Handler& h : Handlers()) {
      if (h.name != name || !h.accepts(*c)) continue;
      // One call per component: the first registration that accepts it (a
      // virtual handler registered on a base reaches the override anyway).
      calls.push_back(Call{Ref<Component>(c), &h});
      break;
    }
  }
  return calls;
}

bool ArgumentFits(const Call& call, const std::any& arg) {
  const std::type_info* wanted = call.handler->argType;
  return wanted == nullptr || (arg.has_value() && arg.type() == *wanted);
}

}  // namespace

MessageProbe Messages::Probe(SceneObject& target, std::string_view name, const std::any& arg) {
  const std::vector<Call> calls = FindCalls(target, name);
  if (calls.empty()) return MessageProbe::NoReceiver;
  for (const Call& call : calls) {
    if (!ArgumentFits(call, arg)) return MessageProbe::WrongArgument;
  }
  return MessageProbe::Accepted;
}

bool Messages::Send(SceneObject& target, std::string_view name, const std::any& arg, SendMessageOptions options) {
  const std::vector<Call> calls = FindCalls(target, name);
  if (calls.empty()) {
    if (options == SendMessageOptions::RequireReceiver) {
      Log::Error("SendMessage " + std::string(name) + " has no receiver!");
    }
    return false;
  }
  // Every receiver's argument type is checked before any of them runs.
  for (const Call& call : calls) {
    if (!ArgumentFits(call, arg)) {
      Log::Error("SendMessage " + std::string(name) + " refused: the argument's type does not match the receiver's");
      return false;
    }
  }
  detail::DispatchScope scope;
  for (const Call& call : calls) {
    if (Component* c = call.component.Get()) call.handler->invoke(*c, arg);
  }
  return true;
}

}  // namespace Engine
