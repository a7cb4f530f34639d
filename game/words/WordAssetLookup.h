// How the seven word assets find their shared instance (Instance()):
//   1 the instance already found;
//   2 the engine resource named AssetName: an asset registered under that name
//     as the base class, else the asset file of that name in the asset folders;
//   3 the asset file at "Assets/<AssetPath>/<AssetName>.asset" in the asset folders;
//   4 a new empty instance of the class.
// The found asset is loaded (its words decoded) before it is returned, and kept
// for the run; ResetWordAssets() forgets every found instance (tests).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Assets.h"
#include "game/words/WordAssetFile.h"

void ResetWordAssets();

namespace detail {

// The asset file at a name or path in the asset folders; nullopt when absent or unreadable.
std::optional<WordAssetFile> ReadWordAssetFile(const std::string& name);
// Registers a reset of one instance slot with ResetWordAssets.
void OnResetWordAssets(void (*reset)());

template <class Base, class Derived>
Base& FindWordAsset() {
  static std::shared_ptr<Base> instance;
  static const bool registered = (OnResetWordAssets([] { instance.reset(); }), true);
  (void)registered;
  if (instance) return *instance;
  std::shared_ptr<Base> found = Engine::Assets::Load<Base>(Derived::AssetName);
  std::optional<WordAssetFile> file;
  if (!found) file = ReadWordAssetFile(Derived::AssetName);
  if (!found && !file) {
    file = ReadWordAssetFile(std::string("Assets/") + Derived::AssetPath + "/" + Derived::AssetName +
                             Derived::AssetExtension);
  }
  if (!found) {
    auto made = std::make_shared<Derived>();
    if (file) {
      made->_Data = std::move(file->Data);
      made->_Source = std::move(file->Source);
    }
    found = std::move(made);
  }
  found->Load();
  instance = std::move(found);
  return *instance;
}

}  // namespace detail
