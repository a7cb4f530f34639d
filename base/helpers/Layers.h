// Layers: the data asset of named groups of engine layers (a 32-bit mask each),
// made in the editor and loaded by the name "Layers". Instance() loads it once;
// without the asset it is an empty instance. Nothing in the running game reads
// the groups beyond Instance().
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Tarvo::Framework {

class Layers {
 public:
  struct LayerGroup {
    std::string Name;
    int Layers = 0;
  };

  static constexpr const char* AssetName = "Layers";
  static constexpr const char* AssetPath = "Tarvo/Resources";
  static constexpr const char* AssetExtension = ".asset";

  std::string ClassName = "Layers";
  std::string Namespace;
  std::string BuildPath = "Scripts";
  std::vector<LayerGroup> Groups;

  static const std::shared_ptr<Layers>& Instance();
  // The asset's destroy hook: forgets the instance when it is this one.
  void OnDestroy();
  static void ResetForTests();
};

}  // namespace Tarvo::Framework
