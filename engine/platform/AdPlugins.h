// AdPlugins: simulated ad-network plug-ins. The real ones talk to the game by
// named messages with a text argument sent to a scene object found by name;
// these send what a test or a tool scripts, in the order scripted, each on the
// main thread by Pump() (once a frame) once its delay of real time has passed.
// Nothing asks them for an ad and they show nothing. A message for an object
// that does not exist (or is gone) is dropped with a warning. ResetForTests
// drops everything pending.
#pragma once

#include <cstddef>
#include <string>

namespace Engine {

class AdPlugins {
 public:
  static void Send(std::string objectName, std::string message, std::string argument, double delaySeconds = 0);
  static void Pump();
  static std::size_t PendingCount();
  static void ResetForTests();
};

}  // namespace Engine
