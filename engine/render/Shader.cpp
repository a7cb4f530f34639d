#include "engine/render/Shader.h"

#include <algorithm>
#include <utility>

#include "engine/render/Material.h"

namespace Engine {

namespace {

using T = ShaderPropertyType;

std::vector<std::shared_ptr<const Shader>>& Registered() {
  static std::vector<std::shared_ptr<const Shader>> shaders = [] {
    std::vector<std::shared_ptr<const Shader>> builtIn;
    auto add = [&builtIn](std::string name, std::vector<std::pair<std::string, T>> props) {
      builtIn.push_back(std::make_shared<const Shader>(std::move(name), std::move(props)));
    };
    add("Standard", {{"_Color", T::Color}, {"_MainTex", T::Texture}, {"_Cutoff", T::Range}, {"_Glossiness", T::Range},
                     {"_Metallic", T::Range}, {"_BumpMap", T::Texture}, {"_EmissionColor", T::Color}});
    add("Unlit/Color", {{"_Color", T::Color}});
    add("Unlit/Texture", {{"_MainTex", T::Texture}});
    add("Unlit/Transparent", {{"_MainTex", T::Texture}});
    add("UI/Default", {{"_MainTex", T::Texture}, {"_Color", T::Color}, {"_StencilComp", T::Float},
                       {"_Stencil", T::Float}, {"_ColorMask", T::Float}});
    add("Sprites/Default", {{"_MainTex", T::Texture}, {"_Color", T::Color}});
    add("Hidden/RadialBlur", {{"_MainTex", T::Texture}, {"_Parameters", T::Vector}});
    return builtIn;
  }();
  return shaders;
}

const Shader::Property& EmptyProperty() {
  static const Shader::Property empty{"", T::Float, 0};
  return empty;
}

}  // namespace

Shader::Shader(std::string name, std::vector<std::pair<std::string, ShaderPropertyType>> properties)
    : name_(std::move(name)) {
  properties_.reserve(properties.size());
  for (auto& [propertyName, type] : properties) {
    const int id = Material::PropertyToID(propertyName);
    properties_.push_back({std::move(propertyName), type, id});
  }
}

const Shader::Property& Shader::GetProperty(int index) const {
  if (index < 0 || index >= GetPropertyCount()) return EmptyProperty();
  return properties_[static_cast<std::size_t>(index)];
}

int Shader::FindPropertyIndex(std::string_view name) const {
  for (std::size_t i = 0; i < properties_.size(); ++i) {
    if (properties_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int Shader::FindPropertyIndex(int nameId) const {
  for (std::size_t i = 0; i < properties_.size(); ++i) {
    if (properties_[i].nameId == nameId) return static_cast<int>(i);
  }
  return -1;
}

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
  for (const auto& shader : Registered()) {
    if (shader->name() == name) return shader;
  }
  return nullptr;
}

void Shader::Register(std::shared_ptr<const Shader> shader) {
  if (!shader) return;
  auto& all = Registered();
  std::erase_if(all, [&shader](const auto& s) { return s->name() == shader->name(); });
  all.push_back(std::move(shader));
}

}  // namespace Engine
