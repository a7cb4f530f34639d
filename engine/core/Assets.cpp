#include "engine/core/Assets.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/Log.h"

namespace Engine {
namespace {

struct Entry {
  std::type_index type = std::type_index(typeid(void));
  std::shared_ptr<void> instance;
  std::function<std::shared_ptr<void>()> factory;
};

struct Registry {
  // One entry per type under a name: an asset of one type never replaces another's.
  std::map<std::string, std::vector<Entry>, std::less<>> entries;
  std::vector<std::string> folders;
};

Registry& R() {
  static Registry registry;
  return registry;
}

// Names come from content and saves; they must not reach outside the folders.
bool SafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  const std::filesystem::path path{std::string(name)};
  for (const auto& part : path) {
    if (part == "..") return false;
  }
  return true;
}

Entry* Find(std::string_view name, std::type_index type) {
  auto found = R().entries.find(name);
  if (found == R().entries.end()) return nullptr;
  for (Entry& e : found->second) {
    if (e.type == type) return &e;
  }
  return nullptr;
}

}  // namespace

void Assets::Put(std::string name, std::type_index type, std::shared_ptr<void> instance, Factory factory) {
  Entry entry{type, std::move(instance), std::move(factory)};
  if (Entry* known = Find(name, type)) {
    *known = std::move(entry);
    return;
  }
  R().entries[std::move(name)].push_back(std::move(entry));
}

std::shared_ptr<void> Assets::Get(std::string_view name, std::type_index type) {
  Entry* entry = Find(name, type);
  if (entry == nullptr) return nullptr;
  if (entry->instance || !entry->factory) return entry->instance;
  // Run from a copy, and the entry looked up again after: a factory may register assets.
  const Factory factory = entry->factory;
  std::shared_ptr<void> made = factory();
  entry = Find(name, type);
  if (entry == nullptr) return made;
  if (!entry->instance) entry->instance = std::move(made);
  return entry->instance;
}

void Assets::AddFolder(std::string folder) { R().folders.push_back(std::move(folder)); }

void Assets::ClearFolders() { R().folders.clear(); }

const std::vector<std::string>& Assets::Folders() { return R().folders; }

std::optional<std::string> Assets::FindFile(std::string_view name) {
  if (!SafeName(name)) return std::nullopt;
  static const char* const kExtensions[] = {"", ".bytes", ".txt", ".xml", ".json"};
  for (const std::string& folder : R().folders) {
    for (const char* extension : kExtensions) {
      std::filesystem::path path = std::filesystem::path(folder) / (std::string(name) + extension);
      std::error_code error;
      if (std::filesystem::is_regular_file(path, error)) return path.string();
    }
  }
  return std::nullopt;
}

std::optional<Bytes> Assets::LoadBytes(std::string_view name) {
  const auto path = FindFile(name);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Log::Error("Reading the asset '" + std::string(name) + "' failed");
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> Assets::LoadText(std::string_view name) {
  auto bytes = LoadBytes(name);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

namespace detail {
void ResetAssets() {
  R().entries.clear();
  R().folders.clear();
}
}  // namespace detail

}  // namespace Engine
