// Material: the shader properties of a surface as a property map - colours,
// vectors, floats, integers and textures (each with a scale and an offset) by
// property id (PropertyToID gives one id per name, for the process). Reading a
// property that was never set answers the zero value (a texture: nullptr, scale
// one, offset zero). HasProperty: the shader declares it or a value was set. A
// value type; renderers share one through std::shared_ptr or keep their own
// copy. Textures are shared, never owned alone.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace Engine {

namespace UI {
class Texture;
}
class Shader;

// What the editor of a scene would leave out of a saved scene; kept as data.
enum class HideFlags : int { None = 0, DontSaveInEditor = 4, DontSaveInBuild = 16, DontUnloadUnusedAsset = 32, DontSave = 52 };

class Material {
 public:
  HideFlags hideFlags = HideFlags::None;

  explicit Material(std::string name = "") : name_(std::move(name)) {}
  explicit Material(std::shared_ptr<const Shader> shader, std::string name = "")
      : name_(std::move(name)), shader_(std::move(shader)) {}

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::shared_ptr<const Shader>& shader() const { return shader_; }
  void SetShader(std::shared_ptr<const Shader> shader) { shader_ = std::move(shader); }

  static int PropertyToID(std::string_view name);

  bool HasProperty(int id) const;
  bool HasProperty(std::string_view name) const { return HasProperty(PropertyToID(name)); }
  Color GetColor(int id) const;
  void SetColor(int id, const Color& color) { colors_[id] = color; }
  Vector4 GetVector(int id) const;
  void SetVector(int id, const Vector4& value) { vectors_[id] = value; }
  float GetFloat(int id) const;
  void SetFloat(int id, float value) { floats_[id] = value; }
  int GetInt(int id) const;
  void SetInt(int id, int value) { ints_[id] = value; }
  const std::shared_ptr<UI::Texture>& GetTexture(int id) const;
  void SetTexture(int id, std::shared_ptr<UI::Texture> texture) { Slot(id).texture = std::move(texture); }
  Vector2 GetTextureScale(int id) const;
  void SetTextureScale(int id, const Vector2& scale) { Slot(id).scale = scale; }
  Vector2 GetTextureOffset(int id) const;
  void SetTextureOffset(int id, const Vector2& offset) { Slot(id).offset = offset; }

  Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
  void SetColor(std::string_view name, const Color& color) { SetColor(PropertyToID(name), color); }
  float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
  void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
  // The main colour, "_Color", and the main texture, "_MainTex".
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& color) { SetColor("_Color", color); }
  const std::shared_ptr<UI::Texture>& mainTexture() const { return GetTexture(PropertyToID("_MainTex")); }
  void SetMainTexture(std::shared_ptr<UI::Texture> texture) { SetTexture(PropertyToID("_MainTex"), std::move(texture)); }
  Vector2 mainTextureScale() const { return GetTextureScale(PropertyToID("_MainTex")); }
  Vector2 mainTextureOffset() const { return GetTextureOffset(PropertyToID("_MainTex")); }

 private:
  struct TextureSlot {
    std::shared_ptr<UI::Texture> texture;
    Vector2 scale{1, 1};
    Vector2 offset{0, 0};
  };
  TextureSlot& Slot(int id) { return textures_[id]; }

  std::string name_;
  std::shared_ptr<const Shader> shader_;
  std::unordered_map<int, Color> colors_;
  std::unordered_map<int, Vector4> vectors_;
  std::unordered_map<int, float> floats_;
  std::unordered_map<int, int> ints_;
  std::unordered_map<int, TextureSlot> textures_;
};

}  // namespace Engine
