#include "engine/platform/AdPlugins.h"

#include <deque>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

struct Pending {
  std::string objectName;
  std::string message;
  std::string argument;
  double dueAt;
};

std::deque<Pending>& Queue() {
  static std::deque<Pending> queue;
  return queue;
}

}  // namespace

void AdPlugins::Send(std::string objectName, std::string message, std::string argument, double delaySeconds) {
  Queue().push_back({std::move(objectName), std::move(message), std::move(argument),
                     Time::realtimeSinceStartup() + delaySeconds});
}

void AdPlugins::Pump() {
  std::deque<Pending>& queue = Queue();
  const double now = Time::realtimeSinceStartup();
  // In the order scripted: a message waits for those before it.
  while (!queue.empty() && queue.front().dueAt <= now) {
    Pending next = std::move(queue.front());
    queue.pop_front();
    SceneObject* target = SceneObject::Find(next.objectName);
    if (target == nullptr) {
      Log::Warning("An ad plug-in message '" + next.message + "' found no object '" + next.objectName + "'");
      continue;
    }
    target->SendMessage(next.message, next.argument);
  }
}

std::size_t AdPlugins::PendingCount() { return Queue().size(); }

void AdPlugins::ResetForTests() { Queue().clear(); }

}  // namespace Engine
