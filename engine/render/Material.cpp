#include "engine/render/Material.h"

#include <map>
#include <string>

#include "engine/render/Shader.h"

namespace Engine {

int Material::PropertyToID(std::string_view name) {
  static std::map<std::string, int, std::less<>> ids;
  auto it = ids.find(name);
  if (it != ids.end()) return it->second;
  const int id = static_cast<int>(ids.size()) + 1;
  ids.emplace(std::string(name), id);
  return id;
}

bool Material::HasProperty(int id) const {
  if (shader_ && shader_->FindPropertyIndex(id) >= 0) return true;
  return colors_.count(id) != 0 || floats_.count(id) != 0 || vectors_.count(id) != 0 || ints_.count(id) != 0 ||
         textures_.count(id) != 0;
}

Color Material::GetColor(int id) const {
  auto it = colors_.find(id);
  return it == colors_.end() ? Color(0, 0, 0, 0) : it->second;
}

Vector4 Material::GetVector(int id) const {
  auto it = vectors_.find(id);
  return it == vectors_.end() ? Vector4() : it->second;
}

float Material::GetFloat(int id) const {
  auto it = floats_.find(id);
  return it == floats_.end() ? 0.0f : it->second;
}

int Material::GetInt(int id) const {
  auto it = ints_.find(id);
  return it == ints_.end() ? 0 : it->second;
}

const std::shared_ptr<UI::Texture>& Material::GetTexture(int id) const {
  static const std::shared_ptr<UI::Texture> none;
  auto it = textures_.find(id);
  return it == textures_.end() ? none : it->second.texture;
}

Vector2 Material::GetTextureScale(int id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? Vector2(1, 1) : it->second.scale;
}

Vector2 Material::GetTextureOffset(int id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? Vector2(0, 0) : it->second.offset;
}

}  // namespace Engine
