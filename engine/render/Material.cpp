#include "engine/render/Material.h"

#include <map>
#include <string>

namespace Engine {

int Material::PropertyToID(std::string_view name) {
  static std::map<std::string, int, std::less<>> ids;
  auto it = ids.find(name);
  if (it != ids.end()) return it->second;
  const int id = static_cast<int>(ids.size()) + 1;
  ids.emplace(std::string(name), id);
  return id;
}

Color Material::GetColor(int id) const {
  auto it = colors_.find(id);
  return it == colors_.end() ? Color(0, 0, 0, 0) : it->second;
}

float Material::GetFloat(int id) const {
  auto it = floats_.find(id);
  return it == floats_.end() ? 0.0f : it->second;
}

}  // namespace Engine
