// Shader: a named list of typed properties in a fixed order, as materials and
// the property copy walk them. Shader::Find answers a registered shader by name
// (the built-in ones: "Standard", "Unlit/Color", "Unlit/Texture",
// "Unlit/Transparent", "UI/Default", "Sprites/Default", and "Hidden/RadialBlur",
// which Graphics::Blit runs on the CPU) and nullptr when none has
// that name. Shaders are shared and immutable once registered.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class ShaderPropertyType { Color = 0, Vector = 1, Float = 2, Range = 3, Texture = 4, Int = 5 };

class Shader {
 public:
  struct Property {
    std::string name;
    ShaderPropertyType type;
    int nameId;  // Material::PropertyToID(name)
  };

  Shader(std::string name, std::vector<std::pair<std::string, ShaderPropertyType>> properties);

  const std::string& name() const { return name_; }
  int GetPropertyCount() const { return static_cast<int>(properties_.size()); }
  // Out of range: an empty name, type Float, id 0.
  const Property& GetProperty(int index) const;
  const std::string& GetPropertyName(int index) const { return GetProperty(index).name; }
  ShaderPropertyType GetPropertyType(int index) const { return GetProperty(index).type; }
  int GetPropertyNameId(int index) const { return GetProperty(index).nameId; }
  // -1 when the shader has no such property.
  int FindPropertyIndex(std::string_view name) const;
  int FindPropertyIndex(int nameId) const;
  const std::vector<Property>& properties() const { return properties_; }

  // Whether this device can run it (true unless a test or backend says otherwise).
  bool isSupported() const { return supported_; }
  void SetSupported(bool supported) { supported_ = supported; }

  static std::shared_ptr<const Shader> Find(std::string_view name);
  // A shader of the same name replaces the registered one.
  static void Register(std::shared_ptr<const Shader> shader);

 private:
  std::string name_;
  std::vector<Property> properties_;
  bool supported_ = true;
};

}  // namespace Engine
