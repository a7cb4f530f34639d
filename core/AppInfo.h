// The application-info component: a scene singleton with the package name and
// the version numbers that the splash sequence and the error reports read.
// Instance is the first AppInfo created and empty once it is destroyed; a later
// one at the scene root destroys its object, one below a parent stays inert.
#pragma once

#include <string>

#include "base/components/StaticBehaviour.h"

namespace Tarvo::Framework {

class AppInfo : public StaticBehaviour {
 public:
  static AppInfo* Instance();
  // What the components that need one log when there is none.
  static constexpr const char* MissingMessage =
      "No instance of AppInfo was found. Place one on a scene object of the first scene, the splash scene.";

  // Set in the editor (the object template).
  std::string ApplicationIdentifier;
  std::string BundleVersion;
  int WinBuildNumber = 0;
  int AndroidBundleVersionCode = 0;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Tarvo::Framework
