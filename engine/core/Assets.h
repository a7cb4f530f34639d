// Assets: data assets found by resource name, and raw files under the asset
// folders. Load<T> answers the instance registered under that name for T (one
// per name and type, shared) or nullptr; LoadOrEmpty<T> falls back to a
// default-made instance kept under that name for T. File names must stay
// inside an asset folder: absolute paths and ".." are refused (nullopt).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Bytes.h"

namespace Engine {

class Assets {
 public:
  template <class T>
  static void Register(std::string name, std::shared_ptr<T> instance) {
    Put(std::move(name), std::type_index(typeid(T)), std::static_pointer_cast<void>(std::move(instance)), {});
  }
  // The factory runs on first Load.
  template <class T>
  static void Register(std::string name, std::function<std::shared_ptr<T>()> factory) {
    Put(std::move(name), std::type_index(typeid(T)), nullptr, [f = std::move(factory)] { return std::static_pointer_cast<void>(f()); });
  }

  template <class T>
  static std::shared_ptr<T> Load(std::string_view name) {
    return std::static_pointer_cast<T>(Get(name, std::type_index(typeid(T))));
  }
  template <class T>
  static std::shared_ptr<T> LoadOrEmpty(std::string_view name) {
    if (auto found = Load<T>(name)) return found;
    auto empty = std::make_shared<T>();
    Register<T>(std::string(name), empty);
    return empty;
  }

  // Asset folders, searched in the order added.
  static void AddFolder(std::string folder);
  static void ClearFolders();
  static const std::vector<std::string>& Folders();
  // A file by name: the exact name, else the name with ".bytes", ".txt", ".xml" or ".json".
  static std::optional<Bytes> LoadBytes(std::string_view name);
  static std::optional<std::string> LoadText(std::string_view name);
  static std::optional<std::string> FindFile(std::string_view name);

 private:
  using Factory = std::function<std::shared_ptr<void>()>;
  static void Put(std::string name, std::type_index type, std::shared_ptr<void> instance, Factory factory);
  static std::shared_ptr<void> Get(std::string_view name, std::type_index type);
};

}  // namespace Engine
