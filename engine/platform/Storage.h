// What the device offers beyond the data folder: the external-storage roots that
// may exist (tried in order; on the desktop the same two Android paths, which
// exist on no ordinary machine) and the device's identity (Device). The roots are a
// list that tests replace. UniqueIdentifier is the desktop's stand-in for a device
// id: 32 random hex digits made once and kept in the preference store, never
// anything read from the machine. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace Engine {

class Storage {
 public:
  static const std::vector<std::string>& ExternalRoots();
  // An empty list: no external storage at all.
  static void SetExternalRootsForTests(std::vector<std::string> roots);
  static void ResetForTests();
};

class Device {
 public:
  static std::string UniqueIdentifier();
  static std::string Model();
};

}  // namespace Engine
