// Material: the shader properties of a surface as a property map - colours and
// floats by property id (PropertyToID gives one id per name, for the process).
// Reading a property that was never set answers the zero value. A value type;
// renderers share one through std::shared_ptr or keep their own copy.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Color.h"

namespace Engine {

class Material {
 public:
  explicit Material(std::string name = "") : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  static int PropertyToID(std::string_view name);

  bool HasProperty(int id) const { return colors_.count(id) != 0 || floats_.count(id) != 0; }
  Color GetColor(int id) const;
  void SetColor(int id, const Color& color) { colors_[id] = color; }
  float GetFloat(int id) const;
  void SetFloat(int id, float value) { floats_[id] = value; }
  Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
  void SetColor(std::string_view name, const Color& color) { SetColor(PropertyToID(name), color); }
  // The main colour, "_Color".
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& color) { SetColor("_Color", color); }

 private:
  std::string name_;
  std::unordered_map<int, Color> colors_;
  std::unordered_map<int, float> floats_;
};

}  // namespace Engine
